#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

// A choice between two values that stays a conditional move: where the
// condition follows the shape of a tree, no branch predictor can guess it,
// and compilers like to turn a plain `c ? a : b` back into a branch. On
// amd64 and arm64 the move is written out in assembly; elsewhere the choice
// is arithmetic on masks, which compilers leave without a branch.

template <class T>
concept Choosable = (std::is_integral_v<T> || std::is_pointer_v<T>)&&(sizeof(T) == 4 ||
                                                                      sizeof(T) == 8);

// The portable form: `ifset` when `condition`, else `otherwise`.
template <Choosable T> T choosebymask(bool condition, T ifset, T otherwise) {
  using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
  const Bits mask = Bits{0} - static_cast<Bits>(condition);
  const auto a = std::bit_cast<Bits>(ifset);
  const auto b = std::bit_cast<Bits>(otherwise);
  return std::bit_cast<T>(static_cast<Bits>(b ^ ((a ^ b) & mask)));
}

// `ifset` when `condition`, else `otherwise`, without a branch.
template <Choosable T> T choose(bool condition, T ifset, T otherwise) {
#if defined(__x86_64__) && defined(__GNUC__)
  T chosen = otherwise;
  __asm__("testb %b[condition], %b[condition]\n\tcmovnz %[ifset], %[chosen]"
          : [chosen] "+r"(chosen)
          : [condition] "q"(condition), [ifset] "rm"(ifset)
          : "cc");
  return chosen;
#elif defined(__aarch64__) && defined(__GNUC__)
  T chosen;
  if constexpr (sizeof(T) == 8) {
    __asm__("tst %w[condition], #1\n\tcsel %x[chosen], %x[ifset], %x[otherwise], ne"
            : [chosen] "=r"(chosen)
            : [condition] "r"(condition), [ifset] "r"(ifset), [otherwise] "r"(otherwise)
            : "cc");
  } else {
    __asm__("tst %w[condition], #1\n\tcsel %w[chosen], %w[ifset], %w[otherwise], ne"
            : [chosen] "=r"(chosen)
            : [condition] "r"(condition), [ifset] "r"(ifset), [otherwise] "r"(otherwise)
            : "cc");
  }
  return chosen;
#else
  return choosebymask(condition, ifset, otherwise);
#endif
}

#pragma once

#include <bit>
#include <cstdint>
#include <tuple>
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

template <class T>
concept Pointer = std::is_pointer_v<T>;

// Each pair's first value when `condition`, else its second, for two or
// three pairs of pointers, with one test of the condition for all: where
// one condition decides several values, a test for each would cost as much
// as the moves.
template <Pointer P, Pointer Q>
std::tuple<P, Q> choose(bool condition, P ifset1, P otherwise1, Q ifset2, Q otherwise2) {
#if defined(__x86_64__) && defined(__GNUC__)
  P chosen1 = otherwise1;
  Q chosen2 = otherwise2;
  __asm__("testb %b[condition], %b[condition]\n\t"
          "cmovnz %[ifset1], %[chosen1]\n\t"
          "cmovnz %[ifset2], %[chosen2]"
          : [chosen1] "+r"(chosen1), [chosen2] "+r"(chosen2)
          : [condition] "q"(condition), [ifset1] "rm"(ifset1), [ifset2] "rm"(ifset2)
          : "cc");
  return {chosen1, chosen2};
#elif defined(__aarch64__) && defined(__GNUC__)
  P chosen1;
  Q chosen2;
  __asm__("tst %w[condition], #1\n\t"
          "csel %x[chosen1], %x[ifset1], %x[otherwise1], ne\n\t"
          "csel %x[chosen2], %x[ifset2], %x[otherwise2], ne"
          : [chosen1] "=&r"(chosen1), [chosen2] "=r"(chosen2)
          : [condition] "r"(condition), [ifset1] "r"(ifset1), [otherwise1] "r"(otherwise1),
            [ifset2] "r"(ifset2), [otherwise2] "r"(otherwise2)
          : "cc");
  return {chosen1, chosen2};
#else
  return {choosebymask(condition, ifset1, otherwise1), choosebymask(condition, ifset2, otherwise2)};
#endif
}

template <Pointer P, Pointer Q, Pointer R>
std::tuple<P, Q, R> choose(bool condition, P ifset1, P otherwise1, Q ifset2, Q otherwise2, R ifset3,
                           R otherwise3) {
#if defined(__x86_64__) && defined(__GNUC__)
  P chosen1 = otherwise1;
  Q chosen2 = otherwise2;
  R chosen3 = otherwise3;
  __asm__("testb %b[condition], %b[condition]\n\t"
          "cmovnz %[ifset1], %[chosen1]\n\t"
          "cmovnz %[ifset2], %[chosen2]\n\t"
          "cmovnz %[ifset3], %[chosen3]"
          : [chosen1] "+r"(chosen1), [chosen2] "+r"(chosen2), [chosen3] "+r"(chosen3)
          : [condition] "q"(condition), [ifset1] "rm"(ifset1), [ifset2] "rm"(ifset2),
            [ifset3] "rm"(ifset3)
          : "cc");
  return {chosen1, chosen2, chosen3};
#elif defined(__aarch64__) && defined(__GNUC__)
  P chosen1;
  Q chosen2;
  R chosen3;
  __asm__("tst %w[condition], #1\n\t"
          "csel %x[chosen1], %x[ifset1], %x[otherwise1], ne\n\t"
          "csel %x[chosen2], %x[ifset2], %x[otherwise2], ne\n\t"
          "csel %x[chosen3], %x[ifset3], %x[otherwise3], ne"
          : [chosen1] "=&r"(chosen1), [chosen2] "=&r"(chosen2), [chosen3] "=r"(chosen3)
          : [condition] "r"(condition), [ifset1] "r"(ifset1), [otherwise1] "r"(otherwise1),
            [ifset2] "r"(ifset2), [otherwise2] "r"(otherwise2), [ifset3] "r"(ifset3),
            [otherwise3] "r"(otherwise3)
          : "cc");
  return {chosen1, chosen2, chosen3};
#else
  return {choosebymask(condition, ifset1, otherwise1), choosebymask(condition, ifset2, otherwise2),
          choosebymask(condition, ifset3, otherwise3)};
#endif
}

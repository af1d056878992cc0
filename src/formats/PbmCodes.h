#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

// Nearest integer with halves to even, as every scaled integer of the library files is stored.
double NearestEven(double x);

// Abundance of a condensed peak from its stored code (1000 x natural log of the abundance): 0 for 0,
// 9999 for 9210, else floor(e^(code / 1000) + 0.5). Codes above 9210 only come from damaged or foreign
// files; they decode by the same rule (up to about 3e28) rather than wrap.
float CondenseRespFromCode(uint16_t code);
// Code stored for a condensed abundance: 0 for 0, at most 9210 (the code of 9999). Abundances below 1,
// whose logarithm would be negative, and negative ones are stored as 0.
uint16_t CondenseCodeFromResp(double resp);

// "7732-18-5" from 7732185; empty for 0.
std::string FormatCas(uint32_t number);
// The stored number of a CAS text: blanks and hyphens removed, read as a decimal number, low 32 bits;
// 0 when the text is not a number.
uint32_t CasTextToNumber(std::string_view text);

// Mass of a full-spectrum point as read: word / 20 rounded to two decimals, halves away from zero.
float FullMassFromWord(uint16_t word);

} // namespace pw

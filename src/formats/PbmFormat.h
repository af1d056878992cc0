#pragma once

#include <cstddef>

namespace pw {

// File names of a PBM library folder, written exactly so and found regardless of letter case.
inline constexpr const char* kPbmHeader = "HEADER";
inline constexpr const char* kPbmHeaderInd = "HEADER.IND";
inline constexpr const char* kPbmCondense = "CONDENSE";
inline constexpr const char* kPbmCondenseInd = "CONDENSE.IND";
inline constexpr const char* kPbmFull = "FULL.D";
inline constexpr const char* kPbmRoot = "ROOT";

inline constexpr size_t kPbmCondenseRecordSize = 116;
inline constexpr int kPbmCondenseIndSlots = 1003;
inline constexpr size_t kPbmCondenseIndSize = 4 * kPbmCondenseIndSlots;
// Slot of CONDENSE.IND that the writer sets to one past the last record.
inline constexpr int kPbmCondenseIndEndSlot = 1002;
// Records our writer makes: every text field 255 bytes long.
inline constexpr size_t kPbmTextFieldSize = 255;
inline constexpr size_t kPbmCompanySize = 12;
inline constexpr size_t kPbmHeaderRecordSize = 54 + 3 * (2 + kPbmTextFieldSize);
inline constexpr size_t kPbmRootSize = 1660;

} // namespace pw

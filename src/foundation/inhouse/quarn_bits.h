#pragma once

#include "foundation/inhouse/quarn_log.h"
#include "foundation/inhouse/quarn_string_util.h"

namespace tamber {

/// 32 flags, or "sites", in one integer.
struct QuarnFlagInt {
  explicit QuarnFlagInt(int dataVal = 0) : Data(dataVal) {}

  /// A site outside 0..31 is logged and changes nothing.
  void Open(int site) {
    if (ChekRange(31, site)) Data |= 1 << site;
  }
  void Close(int site) {
    if (ChekRange(31, site)) Data &= ~(1 << site);
  }
  /// Sites wrap round.
  bool IsOpen(int site) const { return Data >> (site & 31) & 1; }
  std::string ToString() const { return QuarnStringUtil::ToBinaryString(Data); }

  static bool ChekRange(int max, int site) {
    if (site >= 0 && site <= max) return true;
    QuarnLog::Error("标识位超出[0, " + std::to_string(max) + "]", site);
    return false;
  }

  int Data;
};

/// A key and a value of 16 bits each in one integer. A value outside 0..65535 spills into the key.
struct QuarnJoinTwoInt {
  explicit QuarnJoinTwoInt(int dataVal = 0) : Data(dataVal) {}
  QuarnJoinTwoInt(int keyVal, int valueVal) : Data(keyVal << 16 | valueVal) {}

  int Key() const { return Data >> 16 & 0xFFFF; }
  int Value() const { return Data & 0xFFFF; }
  void SetKey(int key) { *this = {key, Value()}; }
  void SetValue(int value) { *this = {Key(), value}; }
  std::string ToString() const { return QuarnStringUtil::ToBinaryString(Data); }

  int Data;
};

}  // namespace tamber

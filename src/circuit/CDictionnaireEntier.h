#pragma once
// A dictionary with 32-bit integer keys, enumerated in insertion order: the board
// (key x + 10000 × y → node) and the element groups (element ID → element) rest on it.
// Key(i) and ValueAt(i) count from 0 and agree while the dictionary is not changed.
#include <cstdint>

#include "platform/Dictionary.h"

template <typename V>
using CDictionnaireEntier = platform::OrderedDictionary<int32_t, V>;

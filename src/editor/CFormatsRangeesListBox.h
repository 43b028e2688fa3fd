#pragma once
// The row formats of every class that the component list can show, keyed by class
// name (letter case ignored), built once from the DC and the AC class orders of the
// component list.
#include <memory>
#include <string>

#include "editor/CFormatRangeeListBox.h"
#include "platform/Dictionary.h"

class CFormatsRangeesListBox : public platform::Dictionary<std::shared_ptr<CFormatRangeeListBox>> {
public:
    CFormatsRangeesListBox();
    // The format stored under that class name, nullptr when there is none.
    const CFormatRangeeListBox* FormatClassID(const std::string& classe) const;
};

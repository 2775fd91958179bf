#pragma once
// The tone picker's code table: every CTCSS tone and every DCS code the radio knows, a longer
// list than the tone boxes offer (ToneChoices). Items read "number-tone-code" for CTCSS
// ("01-67.0-XZ") and "number-code" for DCS ("1-D023"); empty items pad each part so the grids
// fill whole columns.

#include <string>
#include <string_view>
#include <vector>

namespace rk {

inline constexpr int CtcssCodeCount = 42;
inline constexpr int DcsCodeCount = 85;
inline constexpr int FirstDcsItem = CtcssCodeCount + 3;                // 45
inline constexpr int CodeTableSize = FirstDcsItem + DcsCodeCount + 3;  // 133

// The 133 items: 42 CTCSS, 3 empty, 85 DCS, 3 empty.
const std::vector<std::string>& ToneCodeItems();

struct CodeItemParts {
    std::string first, middle, last;
};

// Cuts an item at its hyphens: "01-67.0-XZ" gives 01 / 67.0 / XZ. With only one hyphen the
// middle and the last part are both what follows it ("1-D023" gives 1 / D023 / D023). An
// empty item gives three empty parts; an item without a hyphen is all first part.
CodeItemParts SplitCodeItem(std::string_view item);

// Where the picker's grids take their items from. The CTCSS grid has 5 groups of 9 rows,
// the DCS grids 8 groups of 11 rows; group and row count from 1. -1 outside the grid.
inline constexpr int CtcssGroups = 5, CtcssRows = 9;
inline constexpr int DcsGroups = 8, DcsRows = 11;
int CtcssItemIndex(int group, int row);
int DcsItemIndex(int group, int row);

}  // namespace rk

// The option screen's rows: where each cursor position sits and the help lines shown for it.
#pragma once

#include <cstdint>

namespace md {

enum : int32_t {
    OptionScreenMode = 0,
    OptionBgmVolume = 1,
    OptionSeVolume = 2,
    OptionShot1 = 3,
    OptionShot2 = 4,
    OptionBomb = 5,
    OptionDefault = 6,
    OptionExit = 7,
    OptionLast = OptionExit,
};

// The help of a row: a white caption at y 416 (and a second white line at y 432), then either
// the decide/cancel line or the two assignment lines in cyan.
struct OptionRow {
    int32_t Row;         // screen row index; the row's y is 16 x (Row + 4)
    const char* Caption; // white, y 416; "" none
    const char* Second;  // white, y 432; "" none
    bool AssignsButtons; // the pad and key assignment lines instead of the decide line
    const char* Decide;  // cyan, y 448; "" none
};

inline constexpr const char* OptionChangeLine = " [決定]：変更 [ｷｬﾝｾﾙ]：戻る";
inline constexpr const char* OptionBackLine = " [決定][ｷｬﾝｾﾙ]：戻る";

// clang-format off
inline constexpr OptionRow OptionRows[OptionLast + 1] = {
    {1,  "【 ＳＣＲＥＥＮモードの設定 】",         " 次回起動時のスクリーンモード", false, OptionChangeLine},
    {4,  "【 ＢＧＭの設定 】",                     "",                              false, OptionChangeLine},
    {5,  "【 効果音の設定 】",                     "",                              false, OptionChangeLine},
    {8,  "【 ショット１／決定の設定 】",           "",                              true,  ""},
    {9,  "【 ショット２／キャンセルの設定 】",     "",                              true,  ""},
    {10, "【 ボムの設定 】",                       "",                              true,  ""},
    {12, "【 すべての設定を初期状態に戻す 】",     "",                              false, OptionChangeLine},
    {14, "",                                       "",                              false, OptionBackLine},
};
// clang-format on

// The assignment lines of rows 3..5, cyan: label at x 0, instruction at x 72.
inline constexpr const char* OptionPadLabel = " ｼﾞｮｲﾊﾟｯﾄﾞ";
inline constexpr const char* OptionPadHelp = " ：[第１～第９]ボタンで設定";
inline constexpr const char* OptionKeyLabel = " ｷｰﾎﾞｰﾄﾞ";
inline constexpr const char* OptionKeyHelp = " ：[A～Z][L_SHIFT][L_CTRL]で設定";

// The y of an option cursor position's row.
constexpr int32_t OptionRowY(int32_t cursor) {
    return 16 * (OptionRows[cursor].Row + 4);
}

} // namespace md

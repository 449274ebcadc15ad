// SPDX-License-Identifier: MIT
#pragma once
// Where the window's controls sit, and the object names that automation and
// tests find them by (the names of the original form), in one place.

#include <array>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "model/curve_input_fields.h"

namespace tsc::windowLayout {

// The window as it opens: outer size and screen position of its frame.
inline constexpr QSize kOuterSize{706, 559};
inline constexpr QPoint kOuterPosition{221, 148};

// One row per input, then the peak's row: caption, field, unit.
inline constexpr int kFirstRowTop = 8;
inline constexpr int kRowPitch = 24;
inline constexpr int kCaptionLeft = 8;
inline constexpr int kFieldLeft = 136;
inline constexpr int kUnitLeft = 264;
inline constexpr QSize kFieldSize{121, 20};

// A button: its object name, where it sits and its caption.
struct ButtonLayout {
    const char* name;
    QPoint place;
    const char* caption;
};
inline constexpr QSize kButtonSize{75, 25};
inline constexpr ButtonLayout kCalculateButton{"Button1", {336, 16}, "けいさん"};
inline constexpr ButtonLayout kClearButton{"Button2", {336, 48}, "くりあ"};
inline constexpr ButtonLayout kQuitButton{"Button3", {336, 80}, "おわり"};

inline constexpr QRect kResultListGeometry{440, 32, 241, 457};
inline constexpr QRect kChartGeometry{16, 224, 409, 274};

constexpr int rowTop(std::size_t row) { return kFirstRowTop + kRowPitch * static_cast<int>(row); }

struct RowNames {
    const char* caption;
    const char* field;
    const char* unit;
};

// The inputs' rows in field order.
inline constexpr std::array<RowNames, kCurveInputCount> kInputRowNames = {{
    {"Label1", "Edit1", "Label8"},
    {"Label2", "Edit2", "Label9"},
    {"Label3", "Edit3", "Label10"},
    {"Label4", "Edit4", "Label11"},
    {"Label5", "Edit5", "Label12"},
    {"Label6", "Edit6", "Label13"},
    {"Label7", "Edit7", "Label16"},
    {"Label14", "Edit8", "Label17"},
}};
inline constexpr RowNames kPeakRowNames{"Label15", "Edit9", "Label18"};
inline constexpr char kPeakCaption[] = "ピーク電流　Imax";
inline constexpr char kPeakUnit[] = "[A]";

inline constexpr char kWindowName[] = "Form1";  // also the title until a save
inline constexpr char kClientAreaName[] = "ClientArea";
inline constexpr char kResultListName[] = "Memo1";
inline constexpr char kChartName[] = "Chart1";

// The menu bar, its "ファイル" menu with "セーブ" and "ロード", and the two
// file dialogs behind those entries.
struct MenuNames {
    const char* bar;
    const char* fileMenu;
    const char* saveAction;
    const char* loadAction;
    const char* saveDialog;
    const char* openDialog;
};
inline constexpr MenuNames kMenuNames{"MainMenu1", "File1", "N1", "N2", "SaveDialog1", "OpenDialog1"};

}  // namespace tsc::windowLayout

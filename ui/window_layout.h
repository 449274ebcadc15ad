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

inline constexpr int kButtonLeft = 336;
inline constexpr QSize kButtonSize{75, 25};
inline constexpr QPoint kCalculatePlace{kButtonLeft, 16};
inline constexpr QPoint kClearPlace{kButtonLeft, 48};
inline constexpr QPoint kQuitPlace{kButtonLeft, 80};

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
inline constexpr char kCalculateButtonName[] = "Button1";
inline constexpr char kClearButtonName[] = "Button2";
inline constexpr char kQuitButtonName[] = "Button3";
inline constexpr char kResultListName[] = "Memo1";
inline constexpr char kChartName[] = "Chart1";
inline constexpr char kMenuBarName[] = "MainMenu1";
inline constexpr char kFileMenuName[] = "File1";
inline constexpr char kSaveActionName[] = "N1";
inline constexpr char kLoadActionName[] = "N2";
inline constexpr char kOpenDialogName[] = "OpenDialog1";
inline constexpr char kSaveDialogName[] = "SaveDialog1";

}  // namespace tsc::windowLayout

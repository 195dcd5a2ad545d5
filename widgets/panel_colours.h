#pragma once

#include <QColor>

// The named colours of the panel, with the values the site's operators know them by.
namespace PanelColours {
inline constexpr QColor lime{0, 255, 0};
inline constexpr QColor aqua{0, 255, 255};
inline constexpr QColor yellow{255, 255, 0};
inline constexpr QColor silver{192, 192, 192};
inline constexpr QColor red{255, 0, 0};
inline constexpr QColor white{255, 255, 255};
inline constexpr QColor fuchsia{255, 0, 255};
inline constexpr QColor navy{0, 0, 128};
inline constexpr QColor blue{0, 0, 255};
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor maroon{128, 0, 0};
inline constexpr QColor green{0, 128, 0};
} // namespace PanelColours

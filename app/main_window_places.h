// Where everything sits on the main window's picture, in client pixels. The
// template's places follow the font's metrics, which differ between systems;
// the artwork does not, so the window puts its controls here once it has them.
#pragma once

#include "resources/resource.h"

namespace hidora {

struct MainPlace {
  int x = 0;
  int y = 0;
  int width = 0;   // 0 with height 0: the control keeps its size (a button
  int height = 0;  // takes its picture's)
};

struct MainControlPlace {
  int id;
  MainPlace place;
};

constexpr MainControlPlace kMainControlPlaces[] = {
    {IDC_ABOUT_BUTTON, {190, 200}},
    {IDC_SETTINGS_BUTTON, {235, 200}},
    {IDC_HOMEPAGE_BUTTON, {280, 200}},
    {IDC_VERSION_TEXT, {240, 157}},
    // The two texts are painted on the panel (their controls stay hidden), the
    // mode button stands beside the edit box.
    {IDC_DESCRIPTION_TEXT, {24, 35, 293, 42}},
    {IDC_HOTKEYS_TEXT, {24, 101, 293, 56}},
    {IDC_MODE_BUTTON, {225, 75}},
    {IDC_KEYWORD_EDIT, {72, 80, 145, 14}},
};

// The edit box's frame, drawn around it at every paint.
constexpr MainPlace kEditBorderPlace{70, 78};
// The scrolling line along the bottom.
constexpr MainPlace kTickerPlace{5, 174, 329, 22};
// Once a newer version is announced: the notice under the hot-key text, in
// smaller type, and its "download" link right of it.
constexpr MainPlace kVersionNoticePlace{24, 158, 232, 14};
constexpr MainPlace kDownloadLinkPlace{262, 156, 60, 17};

}  // namespace hidora

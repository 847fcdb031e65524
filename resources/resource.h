// Resource ids shared by the .rc file and the code.
#pragma once

// Dialog templates.
#define IDD_TIP 171
#define IDD_PASSWORD 172
#define IDD_CONFIRM 173
#define IDD_ABOUT 174

// Controls.
#define IDC_VERSION_TEXT 1005
#define IDC_MESSAGE_TEXT 1009
#define IDC_PASSWORD_EDIT 1010

// Pictures (the artwork's own ids).
#define IDB_ABOUT_BACKGROUND 129
#define IDB_CONFIRM_BACKGROUND 137
#define IDB_TIP_BACKGROUND 141
#define IDB_BUTTON_HOVER 147
#define IDB_BUTTON_NORMAL 148
#define IDB_BUTTON_PRESSED 149

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

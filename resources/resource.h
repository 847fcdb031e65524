// Resource ids shared by the .rc file and the code.
#pragma once

// Dialog templates.
#define IDD_PASSWORD 172

// Controls.
#define IDC_PASSWORD_EDIT 1010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

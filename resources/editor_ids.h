// Resource ids of the list editors: the blacklist editor, the white-list editor
// and its small Add dialog.
#pragma once

#define IDD_WHITE_LIST 175
#define IDD_WHITE_ADD 176
#define IDD_BLACK_LIST 179

// White-list editor.
#define IDC_WHITELIST_LIST 1011
#define IDC_WHITELIST_GENERATE 1012
#define IDC_WHITELIST_ADD 1013
#define IDC_WHITELIST_REMOVE 1014
// Its Add dialog.
#define IDC_WHITEADD_NAME 1016

// Blacklist editor.
#define IDC_BLACKLIST_CURRENT 1036
#define IDC_BLACKLIST_LIST 1037
#define IDC_BLACKLIST_ADD 1038
#define IDC_BLACKLIST_REMOVE 1039
#define IDC_BLACKLIST_ONLY_VISIBLE 1040
#define IDC_BLACKLIST_REFRESH 1041
#define IDC_BLACKLIST_ONLY_VISIBLE_TEXT 1050

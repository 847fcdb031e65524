"""The program's artwork, described as data.

render.py turns this into resources/artwork/. Everything that says what a
bitmap shows lives here: the palette, the fonts, the text styles, and for every
bitmap its id, file name, size and the items painted on it. How an item is
painted (the frame, a button face, a glyph) is render.py's business.

Coordinates are client pixels of the window the bitmap belongs to. Text items
give the left edge and the vertical centre of the capital letters, so a label
and the control beside it share one number.

Dialog templates measure in dialog units; the artwork assumes the dialog base
units 6 x 13 (MS Shell Dlg 8 pt or Arial 9 pt at 96 DPI), so one unit is 1.5
pixels across and 1.625 down. Where a control keeps its template place, its
pixel place below comes from du().
"""


def du(x, y, w=None, h=None):
    """Dialog units to client pixels with base units 6 x 13."""
    px = (round(x * 1.5), round(y * 1.625))
    if w is None:
        return px
    return px + (round(w * 1.5), round(h * 1.625))


# --------------------------------------------------------------------------
# Palette

MAGENTA = (255, 0, 255)  # transparent key; never blended with anything
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

PANEL_MAIN = (38, 38, 38)  # main window
PANEL = (38, 77, 77)  # every other dialog; the controls paint this too
EDIT = (255, 255, 255)  # system edit and list boxes

# The one accent: the program's own link-hover colour, so links, focus,
# selection and pressed states agree.
ACCENT = (0, 200, 200)
ACCENT_DARK = (0, 150, 150)

# One "step" of the frame and the buttons: a 6 % mix towards white (lighter)
# or black (darker), which keeps the panel's hue.
STEP = 0.06

HINT_STRENGTH = 0.70  # hints are white at 70 % over the panel
GLYPH_LIGHT = (200, 222, 222)  # light strokes of glyphs on the dialog panel
FIELD_RING = (150, 186, 186)  # one-pixel ring around a white field

# --------------------------------------------------------------------------
# Fonts (Debian paths; render.py stops if one is missing)

FONTS = {
    "sans": "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "sans-bold": "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "cjk": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
}

# name: (font, pixel size, strength of white over the panel, emboldened)
# Labels are 9 pt (12 px at 96 DPI), like the program's own 9-point captions;
# headings and titles are bold and one point larger. The CJK font has no bold
# face, so its titles and headings are emboldened the way GDI does it: drawn
# twice, one pixel apart.
TEXT_STYLES = {
    "title": ("sans-bold", 13, 1.0, False),
    "heading": ("sans-bold", 13, 1.0, False),
    "label": ("sans", 12, 1.0, False),
    "hint": ("sans", 12, HINT_STRENGTH, False),
    "product": ("sans-bold", 18, 1.0, False),
    "cjk-title": ("cjk", 13, 1.0, True),
    "cjk-heading": ("cjk", 13, 1.0, True),
    "cjk-label": ("cjk", 12, 1.0, False),
}

LINE_PITCH = 12  # between the lines of a wrapped label

# --------------------------------------------------------------------------
# The frame shared by every background

FRAME = {
    "radius": 8,  # corners cut out in magenta
    "band": 30,  # title band = the drag band
    "border": 3,  # frame width at the sides and the bottom, outline included
    "title_x": 32,  # dialog titles line up with the section headings
    "title_cy": 15,
}

# --------------------------------------------------------------------------
# Backgrounds
#
# Items:
#   ("text", style, x, cy, text)             one line
#   ("lines", style, x, cy, [line, ...])     lines LINE_PITCH apart, centred on cy
#   ("heading", style, x, cy, text, x_end)   bold text with a thin rule 10 px
#                                            below its centre, from x to x_end
#   ("field", x, y, w, h)                    white field with a 1 px ring just
#                                            outside it, behind an edit or list
#   ("rule", x0, x1, y)                      thin line
#   ("glyph", name, x, y, size)              a drawn glyph (render.GLYPHS)
#
# The main window's title band carries the logo at the 16 x 16 spot (30, 5)
# that opens the system menu, so the mark and the hot spot coincide.

L_SET, R_SET = 32, 362  # settings-style section edges (headings and rules)
LABEL_X = 74  # labels beside the check boxes at x 53 and radio boxes at x 51

BACKGROUNDS = [
    {
        "id": 139, "name": "main_bg", "size": (341, 245), "panel": "main",
        "title": ("title", "Hidora"), "title_x": 52, "logo": (30, 7),
        # Left plain for the program: the description (28, 41, 291 x 41), the
        # edit box (72, 80) with its border 138 at (70, 78), the mode button
        # (222, 68), the hot-key lines (28, 93, 290 x 55), the version (240,
        # 157), the ticker (5, 174)-(334, 196) and the icon buttons at y 200.
        "items": [
            # hairlines above and below the ticker strip
            ("rule", 5, 334, 172),
            ("rule", 5, 334, 197),
        ],
    },
    {
        "id": 140, "name": "settings_bg", "size": (394, 521), "panel": "dialog",
        "title": ("title", "Options"),
        # Hot-key boxes keep their template places: x 241..361 at y 71, 91, 110.
        # Check boxes (12 x 12, drawn 2 px down in a 16 px control) at x 53,
        # radio boxes (15 x 14) at x 51; the help static at (46, 418, 305 x 54).
        "items": [
            ("heading", "heading", L_SET, 52, "Hot Key", R_SET),
            ("text", "label", LABEL_X, 81, "Control the target window"),
            ("text", "label", LABEL_X, 100, "Control Hidora itself"),
            ("lines", "label", LABEL_X, 121,
             ["Specified the hot key for", "showing the target windows"]),
            ("lines", "label", LABEL_X, 147,
             ["At the same time press the left mouse button",
              "and right mouse button"]),
            ("text", "label", LABEL_X, 170, "Press the mouse button"),

            ("heading", "heading", L_SET, 197, "Common", R_SET),
            ("text", "label", LABEL_X, 226, "Mute when hide window"),
            ("text", "label", LABEL_X, 244, "Autostart"),
            ("text", "label", 234, 226, "Hide tray icon"),
            ("text", "label", 234, 243, "Super mode"),

            ("heading", "heading", L_SET, 278, "Mode", R_SET),
            ("text", "label", LABEL_X, 307, "Control the current top-level window"),
            ("text", "label", LABEL_X, 324, "Control all windows in the blacklist"),
            ("text", "label", LABEL_X, 341, "Control all windows outside the white list"),

            ("heading", "heading", L_SET, 394, "Description", R_SET),
        ],
    },
    {
        "id": 130, "name": "advanced_bg", "size": (394, 214), "panel": "dialog",
        "title": ("cjk-title", "高级设置"),
        # Check box 1017 at (50, 52), password edit 1010 at (205, 52) 146 x 15;
        # the description static 1019 belongs at (46, 119) 304 x 54
        # (template 31, 73, 203, 33), under the heading.
        "items": [
            ("text", "cjk-label", 68, 60, "显示窗口时需要输入密码"),
            ("field", 205, 52, 146, 15),
            ("heading", "cjk-heading", L_SET, 96, "详细说明", R_SET),
        ],
    },
    {
        "id": 181, "name": "blacklist_bg", "size": (734, 403), "panel": "dialog",
        "title": ("title", "Edit"),
        # Lists (template places): left (42, 76) 291 x 198, right (393, 76).
        "items": [
            ("heading", "heading", 42, 55, "Blacklist", 333),
            ("heading", "heading", 393, 55, "List of current Process", 684),
        ],
    },
    {
        "id": 143, "name": "white_list_bg", "size": (394, 328), "panel": "dialog",
        "title": ("title", "Edit"),
        # List 1011 at (60, 75) 192 x 132; Generate, Add, Remove at x 282.
        "items": [
            ("heading", "heading", 60, 52, "White List", 347),
            ("field", 60, 75, 192, 132),
            ("lines", "hint", 60, 232,
             ["Click the Generate button to get all processes with",
              "window. Click the Add and Remove Button to edit."]),
        ],
    },
    {
        "id": 142, "name": "white_add_bg", "size": (276, 168), "panel": "dialog",
        "title": ("title", "Add"),
        # Edit 1016 at (102, 75) 122 x 13.
        "items": [
            ("glyph", "add_program", 56, 66, 32),
            ("field", 102, 75, 122, 13),
        ],
    },
    {
        "id": 129, "name": "about_bg", "size": (276, 169), "panel": "dialog",
        "title": ("title", "About"),
        # The version static 1005 sits at (138, 80) 111 x 13 under the name.
        "items": [
            ("glyph", "logo", 70, 50, 48),
            ("text", "product", 138, 52, "Hidora"),
        ],
    },
    {
        "id": 137, "name": "confirm_bg", "size": (276, 169), "panel": "dialog",
        "title": ("title", "Confirm"),
        # Message static 1009 at (104, 52) 138 x 62.
        "items": [
            ("glyph", "question", 58, 54, 32),
        ],
    },
    {
        "id": 141, "name": "tip_bg", "size": (276, 169), "panel": "dialog",
        "title": ("title", "Tip"),
        # Message static 1009 at (108, 52) 142 x 55.
        "items": [
            ("glyph", "info_badge", 62, 54, 32),
        ],
    },
]

# --------------------------------------------------------------------------
# Frame buttons: 21 x 17, hung from the top edge (top offset 1), drawn with
# magenta transparent over the title band.

FRAME_BUTTONS = [
    # id, name, glyph, state
    (132, "close_normal", "close", "normal"),
    (131, "close_hover", "close", "hover"),
    (133, "close_pressed", "close", "pressed"),
    (135, "minimize_normal", "minimize", "normal"),
    (134, "minimize_hover", "minimize", "hover"),
    (136, "minimize_pressed", "minimize", "pressed"),
]
FRAME_BUTTON_SIZE = (21, 17)
FRAME_GLYPH_SIZE = 15  # the glyph's design box, centred in the button
# Normal: the bare glyph over the band (no fill, so it suits the grey main
# band and the teal dialog bands alike); hover and pressed: a tab with
# rounded lower corners.
FRAME_BUTTON_COLOURS = {
    "normal": {"fill": None, "glyph": (208, 220, 220)},
    "hover": {"fill": (92, 112, 112), "glyph": WHITE},
    "pressed": {"fill": ACCENT_DARK, "glyph": WHITE},
}

# --------------------------------------------------------------------------
# Push buttons. The program draws the caption of text buttons itself, in
# black 9-point Arial, so their faces are light and carry no text. The
# disabled state shares the pressed bitmap (the program loads the same id).
#
# scheme: face colours per state, see BUTTON_SCHEMES.

BUTTON_SETS = [
    # (normal, hover, pressed) ids, name, size, scheme, glyph
    ((148, 147, 149), "button", (69, 23), "light-teal", None),
    ((145, 144, 146), "mode_button", (67, 25), "light-grey", None),
    ((151, 150, 169), "wide_button", (65, 23), "light-teal", None),
    ((183, 182, 184), "square_button", (31, 31), "light-teal", None),
    ((157, 156, 158), "homepage", (45, 38), "dark-tile", "house"),
    ((160, 159, 161), "about", (45, 38), "dark-tile", "info"),
    ((163, 162, 164), "options", (45, 38), "dark-tile", "gear"),
]
BUTTON_RADIUS = 4

BUTTON_SCHEMES = {
    # Light faces for black captions, tinted towards the panel they sit on.
    # hover one step lighter, pressed one step darker with the accent border.
    "light-teal": {
        "normal": {"face": (204, 220, 220), "border": (122, 160, 160), "top": (232, 242, 242)},
        "hover": {"face": (226, 238, 238), "border": (150, 186, 186), "top": (248, 252, 252)},
        "pressed": {"face": (176, 200, 200), "border": ACCENT_DARK, "top": (150, 176, 176)},
    },
    "light-grey": {
        "normal": {"face": (208, 208, 208), "border": (120, 120, 120), "top": (236, 236, 236)},
        "hover": {"face": (230, 230, 230), "border": (150, 150, 150), "top": (250, 250, 250)},
        "pressed": {"face": (182, 186, 186), "border": ACCENT_DARK, "top": (156, 160, 160)},
    },
    # Icon tiles on the main window: a quiet tile that lights on hover, the
    # glyph turns accent when pressed.
    "dark-tile": {
        "normal": {"face": (50, 50, 50), "border": (66, 66, 66), "top": (60, 60, 60), "glyph": (200, 200, 200)},
        "hover": {"face": (64, 64, 64), "border": (84, 84, 84), "top": (76, 76, 76), "glyph": WHITE},
        "pressed": {"face": (30, 30, 30), "border": ACCENT_DARK, "top": (24, 24, 24), "glyph": ACCENT},
    },
}

# --------------------------------------------------------------------------
# Check and radio boxes: opaque, on the dialog panel.

CHECK_BOXES = [
    (166, "check_off", False),
    (168, "check_on", True),
]
CHECK_SIZE = (12, 12)

RADIO_BOXES = [
    (165, "radio_off", False),
    (167, "radio_on", True),
]
RADIO_SIZE = (15, 14)

BOX_COLOURS = {
    "well": (24, 52, 52),  # the inside of an empty box, a step below the panel
    "ring": (150, 186, 186),
    "on": ACCENT,
    "mark": (16, 40, 40),
}

# --------------------------------------------------------------------------
# The border around the main window's edit box: drawn at (70, 78) after the
# frame, the edit box (72, 80, 145 x 14) covers its inside. Opaque-safe: no
# magenta, so it looks the same drawn opaque or with the magenta key.

EDIT_BORDER = {"id": 138, "name": "edit_border", "size": (149, 18),
               "ring": (112, 112, 112), "inner": EDIT, "corner": PANEL_MAIN}

# --------------------------------------------------------------------------
# Icons: 16, 32 and 48 px, 32-bit with alpha.

ICONS = [
    (128, "app", "logo"),  # the program's icon
    (170, "app_small", "logo_bold"),  # small icon: heavier strokes for 16 px
]
ICON_SIZES = (16, 32, 48)

# The mark is a closed eye (a lowered lid with lashes) in white on a teal
# tile. At 32 and 48 px it is drawn as strokes; at 16 px strokes blur, so the
# mark is given pixel by pixel: "#" white, "+" half white, "." tile.
LOGO_COLOURS = {"top": (0, 196, 196), "bottom": (0, 128, 140), "mark": WHITE}
LOGO_16 = """
................
................
................
................
................
.#............#.
.+#..........#+.
..##........##..
...###....###...
...+########+...
...#..+##+..#...
..#....##....#..
.......##.......
................
................
................
"""

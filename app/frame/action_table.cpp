/*
 * Holds the application's commands as constant data: rows that describe each command, and lists
 * that arrange commands on menus and tool bars. Nothing here creates or runs an action; the
 * functions at the end only hand out views of the arrays. A bar entry and a row are tied together
 * by the command name alone, and a row and a menu by the menu text, so both sides use the same
 * constants. The arrays last as long as the program, so a caller has nothing to free or keep
 * alive.
 */
#include "app/frame/action_table.h"
#include "app/frame/command_names.h"

#include <array>

namespace tarvok {

namespace {

using R = TUpdateRule;

// The menu texts double as keys: a row names its menu with one of these constants and kMenus lists
// the same ones, so a caption edited here still agrees on both sides. The ampersand marks the
// letter used with Alt. The nine top-level menus take P, E, W, R, M, B, N, K and O, and a new menu
// needs a letter outside that set, or Alt with it would no longer point to one menu.
constexpr const char* kFile = "&Plik";
constexpr const char* kEdit = "&Edycja";
constexpr const char* kView = "&Widok";
constexpr const char* kDraw = "&Rysuj";
constexpr const char* kLibrary = "&Biblioteka";
constexpr const char* kTools = "&Narzędzia";
constexpr const char* kModify = "&Modyfikuj";
// A path, not a single caption: the menu stands before the '>' and its submenu after it. The first
// part repeats kModify letter for letter, so a change to that text has to be made in both
// constants, or the two stop naming the same menu.
constexpr const char* kArrange = "&Modyfikuj>Rozmieść";

// One-letter names keep the long rows readable. The flags are joined with |, as in S | C for a
// checkable command that opens a new block, and 0 in that column means none.
constexpr unsigned C = kCheckable;
// Belongs on the first row of a block. When a row is put in front of that one, the flag has to
// move to the new row, or the separator ends up inside the block. LastOpened1Action carries it
// together with kHiddenUntilSet, so that separator hangs on a row whose caption is still empty in
// the table.
constexpr unsigned S = kSeparatorBefore;

// Radio groups of the tables; the numbers only need to differ.
constexpr int kTextHAlignGroup = 4;
// Vertical alignment has a number of its own so that one horizontal and one vertical choice can be
// checked together. With a shared number, checking the middle position would clear the left
// alignment.
constexpr int kTextVAlignGroup = 5;
// The highest group number in use. Groups 1, 2 and 3 appear as bare literals in the draw, symbol
// and view tables, so the next free number is 7. Rows outside a radio group have 0.
constexpr int kMeasDirectionGroup = 6;

// The columns are positional: command name, category, caption, keys, hint, update rule, radio
// group, menu, flags. The FileSave row reads as caption "&Zapisz", key Ctrl+S, a hint with a short
// text before the bar and a longer one after it, rule IsModifiedChild, no group, menu kFile and no
// flags. An empty string leaves a text column unset. The menu column, not the table, says where a
// command goes: ToolsRepairAction stands in this table but names kTools.
const TActionSpec kFileActions[] = {
    {cmd::FileNewAction, "Plik", "&Nowy rysunek", "Ctrl+N", "Nowy rysunek|Tworzy nowy rysunek", R::None, 0, kFile, 0},
    {cmd::FileOpen1, "Plik", "&Otwórz", "Ctrl+O", "Otwórz|Otwiera plik z rysunkiem", R::None, 0, kFile, 0},
    {cmd::FileSave, "Plik", "&Zapisz", "Ctrl+S", "Zapisz|Zapisuje bieżący dokument", R::IsModifiedChild, 0, kFile, 0},
    {cmd::FileSaveAs, "Plik", "Zapisz &jako...", "", "Zapisz jako|Zapisuje bierzący plik pod nową nazwą", R::IsChild, 0, kFile, 0},
    {cmd::FileClose1, "Plik", "&Zamknij", "", "Zamknij|Zamyka bieżący plik", R::IsChild, 0, kFile, 0},
    {cmd::FileImportTVD, "Plik", "Import bloku TVD", "", "Import bloku w formacie TVD|Importuje plik w formacie TVD", R::IsChild, 0, kFile, S},
    {cmd::FileImportDXF, "Plik", "&Import plików DXF", "", "Import DXF|Importuje pliki w formacie AutoCAD DXF", R::IsChild, 0, kFile, 0},
    {cmd::FilePageSettingsActions, "Plik", "Ustawienia strony", "", "Ustawienia strony|Ustawia rozmiar papieru i tabelkę rysunkową", R::IsChild, 0, kFile, S},
    {cmd::PrintPreviewAction, "Plik", "Podgląd wydruku", "", "Podgląd wydruku|Pokazuje rysunek tak, jak zostanie wydrukowany", R::IsChild, 0, kFile, 0},
    {cmd::FilePrintAction, "Plik", "Drukuj", "Ctrl+P", "Drukuj|Drukuje bieżący rysunek", R::IsChild, 0, kFile, 0},
    {cmd::FielPrintManyAction, "Plik", "Drukuj wiele rysunków", "", "Drukuj wiele rysunków|Drukuje wybrane pliki z rysunkami", R::None, 0, kFile, 0},
    {cmd::FileOptions, "Plik", "Opcje programu", "", "", R::None, 0, kFile, S},
    {cmd::FilePrintOLDAction, "Plik", "Drukuj", "", "", R::None, 0, kFile, kHiddenInMenu},
    {cmd::PrintPreviewOLDAction, "Plik", "Podgląd wydruku", "", "", R::IsChild, 0, kFile, kHiddenInMenu},
    {cmd::LastOpened1Action, "Plik", "", "", "", R::None, 0, kFile, S | kHiddenUntilSet},
    {cmd::LastOpened2Action, "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {cmd::LastOpened3Action, "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {cmd::LastOpened4Action, "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {cmd::LastOpened5Action, "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {cmd::FileExit1, "Plik", "Za&kończ", "", "Zakończ|Kończy pracę programu", R::None, 0, kFile, S},
    {cmd::ToolsRepairAction, "Narzędzia", "Napraw rysunek", "", "", R::IsChild, 0, kTools, 0},
};

// EditDelete shows how one command gets two keys: the column lists them with a semicolon between,
// here Del and F8. Cut, copy, duplicate and delete share the rule OneOrMoreSelected, while paste
// goes by the clipboard and is the one row in these tables with kStartsDisabled. Select all needs
// only R::IsChild, since it has to work when nothing is selected yet.
const TActionSpec kEditActions[] = {
    {cmd::EditUndo, "Edycja", "Cofnij", "Ctrl+Z", "Cofnij|Cofa ostatnio wykonaną operację", R::EditUndo, 0, kEdit, 0},
    {cmd::EditCut1, "Edycja", "Wytnij", "Ctrl+X", "Cut|Cuts the selection and puts it on the Clipboard", R::OneOrMoreSelected, 0, kEdit, S},
    {cmd::EditCopy1, "Edycja", "Kopiuj", "Ctrl+C", "Copy|Copies the selection and puts it on the Clipboard", R::OneOrMoreSelected, 0, kEdit, 0},
    {cmd::EditPaste1, "Edycja", "Wklej", "Ctrl+V", "Paste|Inserts Clipboard contents", R::ClipboardNotEmpty, 0, kEdit, kStartsDisabled},
    {cmd::EditDuplicate, "Edycja", "Duplikuj", "Ctrl+D", "Duplikuj|Tworzy duplikat zaznzczonych obiektów", R::OneOrMoreSelected, 0, kEdit, 0},
    {cmd::EditDelete, "Edycja", "Usuń", "Del;F8", "Usuń|Usuwa zaznaczone obiekty", R::OneOrMoreSelected, 0, kEdit, 0},
    {cmd::EditSelectAll, "Edycja", "Zaznacz wszystko", "Ctrl+A", "Zaznacz wszystko|Zaznzcza wszystkie obiekty na rysunku", R::IsChild, 0, kEdit, S},
};

// One hint serves five rows, the grid switch and the four grid sizes, so an edit here changes the
// text of all five.
constexpr const char* kGridHint = "Pokaż/Ukryj siatkę|Pokazuje lub ukrywa siatke na rysunku";

// GridTypeLine and GridTypePoints are checkable but have group 0, so this table doesn't make one
// clear the other. The four snap factors do form a group, number 3, in which a new choice replaces
// the old one; they name kView yet carry kHiddenInMenu. The rows for the tool windows and their
// panels share R::DockSites. LayoutWindowCloseAction has a null menu, which is how a row says that
// it belongs to no menu at all.
const TActionSpec kViewActions[] = {
    {cmd::ZoomIn, "Widok", "Powiększ", "F4", "Powiększ|Powiększa widok rysunku", R::IsChild, 0, kView, 0},
    {cmd::ZoomOut, "Widok", "Pomniejsz", "F3", "Pomniejsz|Pomniejsza widok rysunku", R::IsChild, 0, kView, 0},
    {cmd::GridOnOff, "Widok", "Pokaż/Ukryj siatkę", "", kGridHint, R::IsChild, 0, kView, S | C},
    {cmd::GridTypeLine, "Widok", "Linie siatki", "", "Linie siatki|Ustawia typ siatki jako linie", R::IsChild, 0, kView, C},
    {cmd::GridTypePoints, "Widok", "Punkty siatki", "", "Punkty siatki|Ustawia typ siatki jako punkty", R::IsChild, 0, kView, C},
    {cmd::GridScale05Action, "Widok", "Rozmiar siatki x 0.5", "", kGridHint, R::IsChild, 0, kView, S},
    {cmd::GridScale1Action, "Widok", "Rozmiar siatki x 1", "", kGridHint, R::IsChild, 0, kView, 0},
    {cmd::GridScale2Action, "Widok", "Rozmiar siatki x 2", "", kGridHint, R::IsChild, 0, kView, 0},
    {cmd::GridScale5Action, "Widok", "Rozmiar siatki x 5", "", kGridHint, R::IsChild, 0, kView, 0},
    {cmd::Snap, "Widok", "Przyciągaj do siatki", "", "Przyciągaj do siatki|Włącza/wyłącza przyciąganie do siatki", R::IsChild, 0, kView, S | C},
    {cmd::SnapShape, "Widok", "Przyciągaj do obiektów", "", "Przyciągaj do obiektów|Włącza/wyłącza przyciąganie do obiektów", R::IsChild, 0, kView, C},
    {cmd::SnapFactor1Action, "Widok", "1:1", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {cmd::SnapFactor2Action, "Widok", "1:2", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {cmd::SnapFactor5Action, "Widok", "1:5", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {cmd::SnapFactor10Action, "Widok", "1:10", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {cmd::LeftSiteShowAction, "Widok", "Lewe okno narzędzi", "", "", R::DockSites, 0, kView, S | C},
    {cmd::RightSiteShowAction, "Widok", "Prawe okno narzędzi", "", "", R::DockSites, 0, kView, C},
    {cmd::ShowPropPanelAction, "Widok", "Właściwości", "", "", R::DockSites, 0, kView, S | C},
    {cmd::ShowLayersPanelAction, "Widok", "Warstwy", "", "", R::DockSites, 0, kView, C},
    {cmd::ShowParamPanelAction, "Widok", "Parametry i pomiary", "", "", R::DockSites, 0, kView, C},
    {cmd::ShowLibPanelAction, "Widok", "Biblioteka symboli", "", "", R::DockSites, 0, kView, C},
    {cmd::DefaultLayoutAction, "Widok", "Układ standardowy", "", "", R::None, 0, kView, S},
    {cmd::LayoutWindowCloseAction, "Widok", "Zamknij okno", "", "", R::None, 0, nullptr, 0},
};

// The rows with group 1 are drawing modes, of which one is active at a time, so picking the line
// tool unchecks the selecting tool. A new mode needs both the group and C, because a radio group
// works through the check mark. The two polyline point commands belong to the same group but ask
// for IsSelectedPolyline instead of IsChild. The two "Kreator" rows at the end have neither group
// nor check mark, so starting one leaves the current mode checked.
const TActionSpec kDrawActions[] = {
    {cmd::DrawSelectAction, "Rysuj", "Zaznaczanie", "", "Zaznaczanie|Pozwala zaznaczać obiekty", R::IsChild, 1, kDraw, C},
    {cmd::DrawDragAction, "Rysuj", "Przesuwanie", "", "Przesuwanie|Przesuwa aktualny widok", R::IsChild, 1, kDraw, C},
    {cmd::DrawRotateSelecting, "Rysuj", "&Obroc", "", "Obroc|Obraca obiekty", R::IsChild, 1, kDraw, C},
    {cmd::DrawLineAction, "Rysuj", "Linia", "", "Linia|Rysuje linię", R::IsChild, 1, kDraw, S | C},
    {cmd::DrawPolilineAction, "Rysuj", "Polilinia", "", "Polilinia|Rysuje polilinię", R::IsChild, 1, kDraw, C},
    {cmd::DrawElliArcAction, "Rysuj", "Łuk", "", "Łuk|Rysuje łuk", R::IsChild, 1, kDraw, C},
    {cmd::DrawEllipseAction, "Rysuj", "Elipsa", "", "Elipsa|Rysuje Elipsę", R::IsChild, 1, kDraw, C},
    {cmd::DrawRectangleAction, "Rysuj", "Prostokąt", "", "Prostokąt|Rysuje prostokąt", R::IsChild, 1, kDraw, C},
    {cmd::DrawPolygonAction, "Rysuj", "Wielokąt", "", "Wielokąt|Rysuje wielokąt", R::IsChild, 1, kDraw, C},
    {cmd::DrawPolyBezierAction, "Rysuj", "Krzywa", "", "Krzywa|Rysuje krzywą", R::IsChild, 1, kDraw, C},
    {cmd::DrawTextAction, "Rysuj", "Tekst", "", "Tekst|Wstawia tekst", R::IsChild, 1, kDraw, C},
    {cmd::DrawImageAction, "Rysuj", "Obraz", "", "Obraz|Wstawia obraz z pliku", R::IsChild, 1, kDraw, C},
    {cmd::DrawRuleLineAction, "Rysuj", "Wymiar", "", "Wymiar|Rysuj wymiar", R::IsChild, 1, kDraw, C},
    {cmd::DrawLinkLineAction, "Rysuj", "Połączenie", "", "Połączenie|Rysuje połączenie", R::IsChild, 1, kDraw, S | C},
    {cmd::DrawLineLinkLineAction, "Rysuj", "Węzeł", "", "Węzeł|Rysuje węzeł", R::IsChild, 1, kDraw, C},
    {cmd::DrawLinkPointAction, "Rysuj", "Początek połączenia", "",
     "Początek połączenia|Wstawia punkt zaczepienia połączeni w elementach bibliotecznych", R::IsChild, 1, kDraw, C},
    {cmd::DrawPolyPointAddAction, "Rysuj", "Dodaj punkt do polini lub wielokąta", "",
     "Dodaj punkt do polini lub wielokąta|Dodaj punkt do polini lub wielokąta", R::IsSelectedPolyline, 1, kDraw, S | C},
    {cmd::DrawPolyPointRemAction, "Rysuj", "Usuń punkt do polini lub wielokąta", "",
     "Usuń punkt do polini lub wielokąta|Usuń punkt do polini lub wielokąta", R::IsSelectedPolyline, 1, kDraw, C},
    {cmd::DrawAssistAction, "Rysuj", "Kreator rysunkowy", "F9",
     "Kreator rysunkowy|Rysuje pomieszczenie z symbolami na obwodzie i siatką symboli", R::IsChild, 0, kDraw, S},
    {cmd::DrawAssistOswAction, "Rysuj", "Kreator stanowiska pracy", "",
     "Kreator stanowiska pracy|Rysuje strefy oświetlenia stanowiska pracy", R::IsChild, 0, kDraw, 0},
};

// Two menus are filled from this table: the kModify rows come first, the kArrange rows after them.
// The rules follow how many objects a command needs. With one object selected, the rows for
// rotating and flipping meet their rule, while aligning, spacing and Group wait for a second one;
// UnGroup, AlighGridAction and the two stacking commands accept a single object. A copied row
// therefore needs its rule checked as well as its name.
const TActionSpec kModifyActions[] = {
    {cmd::TransformAction, "Modyfikuj", "Dokonaj transformacji", "Ctrl+R", "Dokonaj transformacji|Zmienia rozmiar zaznaczonych obiektów",
     R::OneOrMoreSelected, 0, kModify, 0},
    {cmd::ModifyObject, "Modyfikuj", "Właściwości obiektu", "", "Właściwości obiektu|Pokazuje właściwości zaznaczonego obiektu",
     R::OneOrMoreSelected, 0, kModify, 0},
    {cmd::NumbersAction, "Modyfikuj", "Numeruj symbole", "Ctrl+M", "Numerowanie zaznaczonych symboli", R::OneOrMoreSelected, 0,
     kModify, S},
    {cmd::RotateLeft, "Modyfikuj", "Obróć w lewo o 90", "", "Obróć w lewo o 90|Obraca zaznaczony obiekt w lewo o 90 stopni",
     R::OneOrMoreSelected, 0, kModify, S},
    {cmd::RotateRight, "Modyfikuj", "Obróć w prawo o 90", "", "Obróć w prawo o 90|Obraca zaznaczony obiekt w prawo o 90 stopni",
     R::OneOrMoreSelected, 0, kModify, 0},
    {cmd::FlipVert, "Modyfikuj", "Odbij w pionie", "", "Odbij w pionie|Odbija zaznaczony obiekt w pionie", R::OneOrMoreSelected, 0,
     kModify, 0},
    {cmd::FlipHoriz, "Modyfikuj", "Odbij w poziomie", "", "Odbij w poziomie|Odbija zaznaczony obiekt w poziomie",
     R::OneOrMoreSelected, 0, kModify, 0},
    {cmd::AlignLeft, "Rozmieść", "Wyrównanie do lewej", "", "Wyrównanie do lewej|Wyrównuje zaznaczone obiekty do lewej",
     R::TwoOrMoreSelected, 0, kArrange, S},
    {cmd::AlignRight, "Rozmieść", "Wyrównanie do prawej", "", "Wyrównanie do prawej|Wyrównuje zaznaczone obiekty do prawej",
     R::TwoOrMoreSelected, 0, kArrange, 0},
    {cmd::AlignTop, "Rozmieść", "Wyrównanie do góry", "", "Wyrównanie do góry|Wyrównuje zaznaczone obiekty do góry",
     R::TwoOrMoreSelected, 0, kArrange, 0},
    {cmd::AlignBottom, "Rozmieść", "Wyrównanie do dołu", "", "Wyrównanie do dołu|Wyrównuje zaznaczone obiekty do dołu",
     R::TwoOrMoreSelected, 0, kArrange, 0},
    {cmd::AlignHCenter, "Rozmieść", "Wyrównanie do środka w poziomie", "",
     "Wyrównanie do środka w poziomie|Wyrównuje środki zaznaczonych obiektów w poziomie", R::TwoOrMoreSelected, 0, kArrange, 0},
    {cmd::AlignVCenter, "Rozmieść", "Wyrównanie do środka w pionie", "",
     "Wyrównanie do środka w pionie|Wyrównuje środki zaznaczonych obiektów w pionie", R::TwoOrMoreSelected, 0, kArrange, 0},
    {cmd::AlignHSpaceAction, "Rozmieść", "Ustaw równe odstępy w poziomie", "",
     "Ustaw równe odstępy w poziomie|Rozmieszcza zaznaczone obiekty w równych odstępach w poziomie", R::TwoOrMoreSelected, 0,
     kArrange, S},
    {cmd::AlignVSpaceAction, "Rozmieść", "Ustaw równe odstępy w pionie", "",
     "Ustaw równe odstępy w pionie|Rozmieszcza zaznaczone obiekty w równych odstępach w pionie", R::TwoOrMoreSelected, 0,
     kArrange, 0},
    // No key of its own: Ctrl+G belongs to grouping, and a key two commands share runs neither.
    {cmd::AlighGridAction, "Rozmieść", "Ustaw w siatce", "", "Ustaw w siatce|Ustawia zaznaczone obiekty w siatce",
     R::OneOrMoreSelected, 0, kArrange, S},
    {cmd::BringToFront, "Rozmieść", "&Przesuń wyżej", "", "Przesuń wyżej|Przesuwa zaznaczony obiekt na wierzch",
     R::OneOrMoreSelected, 0, kArrange, S},
    {cmd::SendToBack, "Rozmieść", "Przesuń pod spód", "", "Przesuń pod spód|Przesuwa zaznaczony obiekt pod spód",
     R::OneOrMoreSelected, 0, kArrange, 0},
    {cmd::Group, "Rozmieść", "&Grupuj", "Ctrl+G", "Grupuj|Grupuje zaznaczone obiekty", R::TwoOrMoreSelected, 0, kArrange, S},
    {cmd::UnGroup, "Rozmieść", "&Rozgrupuj", "Ctrl+U", "Rozgrupuj|Rozgrupowuje zaznaczoną grupę", R::OneOrMoreSelected, 0,
     kArrange, 0},
};

// On the text group's tool bar only: images, no captions but the font command's.
const TActionSpec kTextActions[] = {
    {cmd::TextBoldAction, "Tekst", "", "", "Pogrubienie", R::TextAction, 0, nullptr, C},
    {cmd::TextItalicAction, "Tekst", "", "", "Pochylenie", R::TextAction, 0, nullptr, C},
    {cmd::TextUnderlineAction, "Tekst", "", "", "Podkreślenie", R::TextAction, 0, nullptr, C},
    {cmd::TextHALeftAction, "Tekst", "", "", "Wyrównanie do lewej", R::TextAction, kTextHAlignGroup, nullptr, C},
    {cmd::TextHACenterAction, "Tekst", "", "", "Wyrównanie do środka", R::TextAction, kTextHAlignGroup, nullptr, C},
    {cmd::TextHARightAction, "Tekst", "", "", "Wyrównanie do prawej", R::TextAction, kTextHAlignGroup, nullptr, C},
    {cmd::TextVATopAction, "Tekst", "", "", "Wyrównanie w pionie do góry", R::TextAction, kTextVAlignGroup, nullptr, C},
    {cmd::TextVAMiddleAction, "Tekst", "", "", "Wyrównanie w pionie do środka", R::TextAction, kTextVAlignGroup, nullptr, C},
    {cmd::TextVABottomAction, "Tekst", "", "", "Wyrównanie w pionie do dołu", R::TextAction, kTextVAlignGroup, nullptr, C},
    {cmd::TextWrapAction, "Tekst", "", "", "Zawijanie tekstu", R::TextAction, 0, nullptr, C},
    {cmd::TextFontAction, "Tekst", "Formatuj tekst", "", "Czcionka tekstu", R::TextAction, 0, nullptr, 0},
};

// "O&kno": Alt+O belongs to the help menu, "P&omoc".
constexpr const char* kWindow = "O&kno";

// The five rows share one rule, so they are enabled and disabled together. Their Alt letters are
// K, P, I, M and U: "p&ionowo" marks its second letter because the row above already uses P. Such
// letters have to differ only within this menu.
const TActionSpec kWindowActions[] = {
    {cmd::WindowCascade1, "Okno", "&Kaskadowo", "", "Kaskadowo|Układa okna rysunków kaskadowo", R::Windows, 0, kWindow, 0},
    {cmd::WindowTileHorizontal1, "Okno", "Sąsiadująco &poziomo", "",
     "Sąsiadująco poziomo|Układa okna rysunków jedno pod drugim", R::Windows, 0, kWindow, 0},
    {cmd::WindowTileVertical1, "Okno", "Sąsiadująco p&ionowo", "",
     "Sąsiadująco pionowo|Układa okna rysunków obok siebie", R::Windows, 0, kWindow, 0},
    {cmd::WindowMinimizeAll1, "Okno", "&Minimalizuj wszystkie", "", "Minimalizuj wszystkie|Minimalizuje wszystkie okna rysunków",
     R::Windows, 0, kWindow, S},
    {cmd::WindowArrangeAll1, "Okno", "&Uporządkuj ikony", "", "Uporządkuj ikony|Układa zminimalizowane okna rysunków",
     R::Windows, 0, kWindow, 0},
};

// Not every row here reaches the kLibrary menu. Those with a null menu are placed by the bar and
// menu lists further down, and MeasCountingAction and SymbolsListAction name kTools. The rules are
// narrower than elsewhere: editing or deleting a symbol asks for SymbolIsSelected, its parameters
// for SymbolIsEdited, and saving for LibModified. The three symbol sizes form group 2, so "x 2"
// replaces "x 1" as the checked size.
const TActionSpec kSymbolActions[] = {
    {cmd::CreateNewLibAction, "Biblioteka", "Utwórz nową bibliotekę", "", "Utwórz nową bibliotekę|Tworzy nową bibliotekę symboli", R::None, 0, kLibrary, 0},
    {cmd::CreateNewSymbolAction, "Biblioteka", "Utwórz nowy symbol", "", "Utwórz nowy symbol|Pozwala na utworzenie nowego symbolu", R::None, 0, kLibrary, 0},
    {cmd::DrawAddSymbolAction, "Biblioteka", "Utwórz symbol z zaznaczonych elementów", "",
     "Dodaj symbol do biblioteki|Dodaje aktualnie zaznaczone obiekty do biblioteki symboli", R::OneOrMoreSelected, 0, kLibrary, 0},
    {cmd::EditSymbolAction, "Biblioteka", "Edytuj symbol", "", "Edytuj symbol|Otwiera edytor symbolu", R::SymbolIsSelected, 0, kLibrary, 0},
    {cmd::SymbolParametrsEditAction, "Biblioteka", "Parametry Symbolu", "", "Parametry symbolu|Pozwala na edycję parametrów symbolu",
     R::SymbolIsEdited, 0, kLibrary, 0},
    {cmd::DrawDelSymbolAction, "Biblioteka", "Usuń symbol z biblioteki", "",
     "Usuń symbol z biblioteki|Usuwa aktualnie zaznaczony symbol z bibliioteki", R::SymbolIsSelected, 0, kLibrary, 0},
    {cmd::FileLoadLibAction, "Biblioteka", "Wczytaj bibliotekę symboli", "", "Wczytaj bibliotekę symboli|Wczytuje bibliotekę symboli", R::None, 0, kLibrary, S},
    {cmd::SaveLibAction, "Biblioteka", "Zapisz bibliotekę symboli", "", "Zapisz bibliotekę symboli|Zapisuje bibliotekę symboli", R::LibModified, 0, kLibrary, 0},
    {cmd::SetSymbolInfoAction, "Biblioteka", "Nadawaj numer", "", "", R::None, 0, kLibrary, C},
    {cmd::LibMenuAction, "Biblioteka", "Biblioteka", "", "", R::None, 0, nullptr, 0},
    {cmd::LibViewIconsAction, "Biblioteka", "Pokaż jako ikony", "", "Pokaż symbole jako ikony", R::None, 0, nullptr, 0},
    {cmd::LibViewListAction, "Biblioteka", "Pokaż jako lista", "", "Pokaż symbole jako lista", R::None, 0, nullptr, 0},
    {cmd::SymbolSize1Action, "Biblioteka", "x 1", "", "Wielkość symbolu", R::None, 2, nullptr, C},
    {cmd::SymbolSize2Action, "Biblioteka", "x 2", "", "Wielkość symbolu", R::None, 2, nullptr, C},
    {cmd::SymbolSize3Action, "Biblioteka", "x 3", "", "Wielkość symbolu", R::None, 2, nullptr, C},
    {cmd::MeasCountingAction, "Narzędzia", "Nadawanie numerów", "", "Zmień kolejne numery automatyczne", R::IsChild, 0, kTools, 0},
    {cmd::MeasNoNumberAction, "Narzędzia", "Nie nadawaj numerów", "", "Symbol nie otrzymuje automatycznego numeru", R::IsChild, 0,
     nullptr, C},
    {cmd::SymbolsListAction, "Narzędzia", "Zestawienia aparatury", "", "Zestawienie symboli rysunku do schowka", R::IsChild, 0,
     kTools, 0},
};

// The protocol database. The list refresh is the selection dialog's navigator command.
const TActionSpec kDatabaseActions[] = {
    {cmd::DBConnectAction, "Baza danych", "Baza danych", "", "Baza danych|Połączenie z bazą danych protokołów", R::DBConnected, 0,
     kTools, S | C},
    {cmd::ProtListRefresh, "Baza danych", "Odśwież", "", "Odśwież|Odświeża listę protokołów", R::None, 0, nullptr, 0},
    {cmd::MeasAddAction, "Narzędzia", "Przypisz pomiary", "", "Przypisz pomiary|Łączy zaznaczone symbole z pomiarami protokołu",
     R::IsChild, 0, kTools, S},
    {cmd::MeasDelMeasAction, "Narzędzia", "Usuń przypisanie pomiaru", "",
     "Usuń przypisanie pomiaru|Usuwa powiązanie zaznaczonych symboli z pomiarem", R::IsChild, 0, kTools, 0},
    {cmd::DirAutoAction, "Narzędzia", "Automatycznie", "", "", R::None, kMeasDirectionGroup, kTools, S | C},
    {cmd::DirToPicAction, "Narzędzia", "Z protokołu na rysunek", "", "", R::None, kMeasDirectionGroup, kTools, C},
    {cmd::DirToProtAction, "Narzędzia", "Z rysunku do protokół", "", "", R::None, kMeasDirectionGroup, kTools, C},
};

// On the layers panel's tool bar only.
const TActionSpec kLayersActions[] = {
    {cmd::LayersNewAction, "Warstwy", "Nowa warstwa", "", "Dodaje nową warstwę", R::IsChild, 0, nullptr, 0},
    {cmd::LayersDeleteAction, "Warstwy", "Usuń warstwę", "", "Usuwa zaznaczoą warstwę", R::IsChild, 0, nullptr, 0},
    {cmd::LayersRefreshAction, "Warstwy", "Odśwież warstwy", "", "", R::IsChild, 0, nullptr, 0},
    {cmd::LayersEditAction, "Warstwy", "Edytuj warstwę", "", "Edytuje warstwę", R::IsChild, 0, nullptr, 0},
    {cmd::LayersOffOnAction, "Warstwy", "Włącz/wyłącz warstwę", "", "Włącza lub wyłacza warstwę", R::IsChild, 0, nullptr, C},
    {cmd::LayersMoveToAction, "Warstwy", "Przenieś", "", "Przenieś zaznaczone elementy do wybranej warstwy", R::IsChild, 0,
     nullptr, 0},
    {cmd::LayersOperateAllAction, "Warstwy", "", "", "Edytuj tylko aktywną warstwę", R::IsChild, 0, nullptr, C},
};

// The second letter is marked because P already opens kFile.
constexpr const char* kHelp = "P&omoc";

// All rows have R::None, so no help command depends on an open drawing or a selection. The "&O" of
// HelpAbout1 doesn't clash with the O of the menu itself, as letters inside an open menu are
// matched separately from those of the menu bar.
const TActionSpec kHelpActions[] = {
    {cmd::HelpIndexAction, "Pomoc", "Pomoc programu", "F1", "Pomoc programu|Wyświetla spis treści pomocy programu", R::None, 0, kHelp, 0},
    {cmd::HelpUpdateAct, "Pomoc", "Aktualizacja", "", "Sprawdza czy dostępna jest nowa wersja programu", R::None, 0, kHelp, S},
    {cmd::HelpVNCAct1, "Pomoc", "Pomoc zdalna", "", "", R::None, 0, kHelp, 0},
    // Its hint is the web address, given when the command is bound.
    {cmd::HelpOpenTarvokWWW, "Pomoc", "Internetowa strona programu...", "", "", R::None, 0, kHelp, S},
    {cmd::HelpAbout1, "Pomoc", "&O programie...", "", "", R::None, 0, kHelp, 0},
};

// This list sets the menu order, not the order of the tables: kModify stands before kLibrary here,
// although AllActionTables gives the symbol table before the modify table. kArrange is left out
// because it lies inside kModify. A row whose menu text is neither listed here nor a path below a
// listed one would have no menu to go to.
constexpr const char* kMenus[] = {
    kFile, kEdit, kView, kDraw, kModify, kLibrary, kTools, kWindow, kHelp,
};

// An entry is normally a command name and must match the name of a table row. Two forms are
// different: "|" ends a block, and a leading "#" names a control that isn't a command, here
// ZoomCmbBox between the two zoom commands. Whatever reads these lists has to test for both forms
// before it looks up a command.
constexpr const char* kMainBar[] = {
    cmd::FileNewAction, cmd::FileOpen1, cmd::FileSave, "|", cmd::EditCut1, cmd::EditCopy1, cmd::EditPaste1, cmd::EditUndo, "|",
    cmd::ZoomOut, "#ZoomCmbBox", cmd::ZoomIn, "|", cmd::NumbersAction,
};
// Has the modes of group 1 except the two polyline point commands, which are on the kDraw menu
// only. DrawAssistAction closes the bar as a plain command. A new drawing mode has to be added
// here as well as to kDrawActions, since neither list is derived from the other.
constexpr const char* kLeftBar[] = {
    cmd::DrawSelectAction, cmd::DrawDragAction, cmd::DrawRotateSelecting, "|", cmd::DrawLineAction, cmd::DrawPolilineAction,
    cmd::DrawElliArcAction, cmd::DrawEllipseAction, cmd::DrawRectangleAction, cmd::DrawPolygonAction, cmd::DrawPolyBezierAction,
    cmd::DrawTextAction, cmd::DrawImageAction, cmd::DrawRuleLineAction, "|", cmd::DrawLinkLineAction, cmd::DrawLineLinkLineAction,
    cmd::DrawLinkPointAction, "|", cmd::DrawAssistAction,
};
// LibMenuAction comes first and has no menu of its own in its row; kLibMenu supplies what drops
// down from it. MeasCountingAction is also on the kTools menu and on kMeasBar, always under the
// same name, so its caption, hint and rule are kept in a single row.
constexpr const char* kLibBar[] = {
    cmd::LibMenuAction, "|", cmd::LibViewIconsAction, cmd::LibViewListAction, "|", cmd::SetSymbolInfoAction, cmd::MeasCountingAction, "|",
    cmd::SymbolSize1Action, cmd::SymbolSize2Action, cmd::SymbolSize3Action, "|", "#LineWidthEdit",
};
// The drop-down menu of the library bar's "Biblioteka" button.
constexpr const char* kLibMenu[] = {
    cmd::FileLoadLibAction, cmd::CreateNewLibAction, cmd::CreateNewSymbolAction, cmd::EditSymbolAction, cmd::SymbolParametrsEditAction,
    cmd::SaveLibAction, "|", cmd::DrawDelSymbolAction,
};
// The pop-up menu of every library panel.
constexpr const char* kLibPopup[] = {
    cmd::CreateNewSymbolAction, cmd::EditSymbolAction, cmd::DrawAddSymbolAction, "|", cmd::DrawDelSymbolAction,
};
// The separators follow the groups: three independent style switches, then the horizontal
// alignments of group 4, then the vertical ones of group 5, then wrapping and the font. These
// commands name no menu in their rows, so one dropped from this list would disappear from the
// menus and bars described here.
constexpr const char* kTextBar[] = {
    cmd::TextBoldAction, cmd::TextItalicAction, cmd::TextUnderlineAction, "|", cmd::TextHALeftAction, cmd::TextHACenterAction,
    cmd::TextHARightAction, "|", cmd::TextVATopAction, cmd::TextVAMiddleAction, cmd::TextVABottomAction, "|", cmd::TextWrapAction,
    cmd::TextFontAction,
};
// The parameter panel's bar.
constexpr const char* kMeasBar[] = {cmd::MeasCountingAction, cmd::MeasNoNumberAction, "|", cmd::MeasAddAction, cmd::MeasDelMeasAction};
// The three are checkable rows of kViewActions as well, so the bar and the kView menu refer to the
// same commands by name and need no second row.
constexpr const char* kStatusBar[] = {cmd::GridOnOff, cmd::Snap, cmd::SnapShape};
// Lists all seven commands of kLayersActions, in a different order from the table. Their rows have
// a null menu, so a layer command added to the table has to be added here too.
constexpr const char* kLayersBar[] = {cmd::LayersNewAction,     cmd::LayersDeleteAction,     cmd::LayersEditAction,
                                      cmd::LayersOffOnAction,   cmd::LayersRefreshAction,    cmd::LayersOperateAllAction,
                                      "|",                   cmd::LayersMoveToAction};

// Pairs each bar's name with its list of entries. The lists differ in length, and each is passed
// as the array itself, so its size comes along and no count has to be updated when an entry is
// added. kLibMenu and kLibPopup are menus and not bars, so they stay out of this table and have
// their own functions.
const TToolBarSpec kToolBars[] = {
    {"MainToolBar", kMainBar},
    {"LibToolBar", kLibBar},
    {"TextActionToolBar", kTextBar},
    {"LayersActionToolBar", kLayersBar},
    {"MeasActionToolBar", kMeasBar},
    {"LeftToolBar", kLeftBar},
    {"StatusToolBar", kStatusBar},
};

} // namespace

// The span gets its length from the array's type, so a new row needs no other change to be seen by
// callers. It refers to the rows in place and they are const, so run-time changes, such as the
// caption of a last-opened file, have to be kept outside the table.
std::span<const TActionSpec> FileActionTable() { return kFileActions; }
std::span<const TActionSpec> EditActionTable() { return kEditActions; }
std::span<const TActionSpec> ViewActionTable() { return kViewActions; }
std::span<const TActionSpec> DrawActionTable() { return kDrawActions; }
std::span<const TActionSpec> SymbolActionTable() { return kSymbolActions; }
std::span<const TActionSpec> ModifyActionTable() { return kModifyActions; }
std::span<const TActionSpec> WindowActionTable() { return kWindowActions; }
std::span<const TActionSpec> TextActionTable() { return kTextActions; }
// Every row in this table has the rule R::IsChild, including LayersOperateAllAction, which has a
// hint but no caption.
std::span<const TActionSpec> LayersActionTable() { return kLayersActions; }
std::span<const TActionSpec> HelpActionTable() { return kHelpActions; }
// ProtListRefresh has no menu, while the other rows go to kTools. The three direction rows share
// kMeasDirectionGroup, so one direction is checked at a time, and R::None leaves them available
// without a connection.
std::span<const TActionSpec> DatabaseActionTable() { return kDatabaseActions; }

// Gathers the eleven tables for callers that need every command. The vector is new on each call,
// but its spans point to the same rows as the single functions do. A new table has to be added to
// this list by hand; otherwise its own function works while a walk over all commands misses it.
std::vector<std::span<const TActionSpec>> AllActionTables()
{
    // The order matters where several tables feed one menu. For kTools, a walk meets
    // ToolsRepairAction from the file table, then MeasCountingAction and SymbolsListAction from
    // the symbol table, and the database rows last. As DBConnectAction carries S, its separator
    // then falls between the symbol and the database commands.
    return {FileActionTable(), EditActionTable(), ViewActionTable(), DrawActionTable(), SymbolActionTable(), ModifyActionTable(),
            WindowActionTable(), LayersActionTable(), TextActionTable(), DatabaseActionTable(), HelpActionTable()};
}

// Gives the texts with their ampersands, exactly as they stand in the menu column, so the two can
// be compared without any stripping.
std::span<const char* const> MenuOrder() { return kMenus; }

// The entries are names, not rows, so a caller still has to look each one up in the action tables.
std::span<const TToolBarSpec> ToolBarTable() { return kToolBars; }
// Uses "|" for separators as the bars do, but has no "#" entry.
std::span<const char* const> LibMenuItems() { return kLibMenu; }
// Shares three commands with LibMenuItems and adds DrawAddSymbolAction, which that menu doesn't
// have.
std::span<const char* const> LibPopupItems() { return kLibPopup; }

} // namespace tarvok

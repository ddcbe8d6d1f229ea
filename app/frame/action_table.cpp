#include "app/frame/action_table.h"

#include <array>

namespace tarvok {

namespace {

using R = TUpdateRule;

constexpr const char* kFile = "&Plik";
constexpr const char* kEdit = "&Edycja";
constexpr const char* kView = "&Widok";
constexpr const char* kDraw = "&Rysuj";
constexpr const char* kLibrary = "&Biblioteka";
constexpr const char* kTools = "&Narzędzia";
constexpr const char* kModify = "&Modyfikuj";
constexpr const char* kArrange = "&Modyfikuj>Rozmieść";

constexpr unsigned C = kCheckable;
constexpr unsigned S = kSeparatorBefore;

// Radio groups of the tables; the numbers only need to differ.
constexpr int kTextHAlignGroup = 4;
constexpr int kTextVAlignGroup = 5;
constexpr int kMeasDirectionGroup = 6;

const TActionSpec kFileActions[] = {
    {"FileNewAction", "Plik", "&Nowy rysunek", "Ctrl+N", "Nowy rysunek|Tworzy nowy rysunek", R::None, 0, kFile, 0},
    {"FileOpen1", "Plik", "&Otwórz", "Ctrl+O", "Otwórz|Otwiera plik z rysunkiem", R::None, 0, kFile, 0},
    {"FileSave", "Plik", "&Zapisz", "Ctrl+S", "Zapisz|Zapisuje bieżący dokument", R::IsModifiedChild, 0, kFile, 0},
    {"FileSaveAs", "Plik", "Zapisz &jako...", "", "Zapisz jako|Zapisuje bierzący plik pod nową nazwą", R::IsChild, 0, kFile, 0},
    {"FileClose1", "Plik", "&Zamknij", "", "Zamknij|Zamyka bieżący plik", R::IsChild, 0, kFile, 0},
    {"FileImportTVD", "Plik", "Import bloku TVD", "", "Import bloku w formacie TVD|Importuje plik w formacie TVD", R::IsChild, 0, kFile, S},
    {"FileImportDXF", "Plik", "&Import plików DXF", "", "Import DXF|Importuje pliki w formacie AutoCAD DXF", R::IsChild, 0, kFile, 0},
    {"FilePageSettingsActions", "Plik", "Ustawienia strony", "", "Ustawienia strony|Ustawia rozmiar papieru i tabelkę rysunkową", R::IsChild, 0, kFile, S},
    {"PrintPreviewAction", "Plik", "Podgląd wydruku", "", "Podgląd wydruku|Pokazuje rysunek tak, jak zostanie wydrukowany", R::IsChild, 0, kFile, 0},
    {"FilePrintAction", "Plik", "Drukuj", "Ctrl+P", "Drukuj|Drukuje bieżący rysunek", R::IsChild, 0, kFile, 0},
    {"FielPrintManyAction", "Plik", "Drukuj wiele rysunków", "", "Drukuj wiele rysunków|Drukuje wybrane pliki z rysunkami", R::None, 0, kFile, 0},
    {"FileOptions", "Plik", "Opcje programu", "", "", R::None, 0, kFile, S},
    {"FilePrintOLDAction", "Plik", "Drukuj", "", "", R::None, 0, kFile, kHiddenInMenu},
    {"PrintPreviewOLDAction", "Plik", "Podgląd wydruku", "", "", R::IsChild, 0, kFile, kHiddenInMenu},
    {"LastOpened1Action", "Plik", "", "", "", R::None, 0, kFile, S | kHiddenUntilSet},
    {"LastOpened2Action", "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {"LastOpened3Action", "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {"LastOpened4Action", "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {"LastOpened5Action", "Plik", "", "", "", R::None, 0, kFile, kHiddenUntilSet},
    {"FileExit1", "Plik", "Za&kończ", "", "Zakończ|Kończy pracę programu", R::None, 0, kFile, S},
    {"ToolsRepairAction", "Narzędzia", "Napraw rysunek", "", "", R::IsChild, 0, kTools, 0},
};

const TActionSpec kEditActions[] = {
    {"EditUndo", "Edycja", "Cofnij", "Ctrl+Z", "Cofnij|Cofa ostatnio wykonaną operację", R::EditUndo, 0, kEdit, 0},
    {"EditCut1", "Edycja", "Wytnij", "Ctrl+X", "Cut|Cuts the selection and puts it on the Clipboard", R::OneOrMoreSelected, 0, kEdit, S},
    {"EditCopy1", "Edycja", "Kopiuj", "Ctrl+C", "Copy|Copies the selection and puts it on the Clipboard", R::OneOrMoreSelected, 0, kEdit, 0},
    {"EditPaste1", "Edycja", "Wklej", "Ctrl+V", "Paste|Inserts Clipboard contents", R::ClipboardNotEmpty, 0, kEdit, kStartsDisabled},
    {"EditDuplicate", "Edycja", "Duplikuj", "Ctrl+D", "Duplikuj|Tworzy duplikat zaznzczonych obiektów", R::OneOrMoreSelected, 0, kEdit, 0},
    {"EditDelete", "Edycja", "Usuń", "Del;F8", "Usuń|Usuwa zaznaczone obiekty", R::OneOrMoreSelected, 0, kEdit, 0},
    {"EditSelectAll", "Edycja", "Zaznacz wszystko", "Ctrl+A", "Zaznacz wszystko|Zaznzcza wszystkie obiekty na rysunku", R::IsChild, 0, kEdit, S},
};

constexpr const char* kGridHint = "Pokaż/Ukryj siatkę|Pokazuje lub ukrywa siatke na rysunku";

const TActionSpec kViewActions[] = {
    {"ZoomIn", "Widok", "Powiększ", "F4", "Powiększ|Powiększa widok rysunku", R::IsChild, 0, kView, 0},
    {"ZoomOut", "Widok", "Pomniejsz", "F3", "Pomniejsz|Pomniejsza widok rysunku", R::IsChild, 0, kView, 0},
    {"GridOnOff", "Widok", "Pokaż/Ukryj siatkę", "", kGridHint, R::IsChild, 0, kView, S | C},
    {"GridTypeLine", "Widok", "Linie siatki", "", "Linie siatki|Ustawia typ siatki jako linie", R::IsChild, 0, kView, C},
    {"GridTypePoints", "Widok", "Punkty siatki", "", "Punkty siatki|Ustawia typ siatki jako punkty", R::IsChild, 0, kView, C},
    {"GridScale05Action", "Widok", "Rozmiar siatki x 0.5", "", kGridHint, R::IsChild, 0, kView, S},
    {"GridScale1Action", "Widok", "Rozmiar siatki x 1", "", kGridHint, R::IsChild, 0, kView, 0},
    {"GridScale2Action", "Widok", "Rozmiar siatki x 2", "", kGridHint, R::IsChild, 0, kView, 0},
    {"GridScale5Action", "Widok", "Rozmiar siatki x 5", "", kGridHint, R::IsChild, 0, kView, 0},
    {"Snap", "Widok", "Przyciągaj do siatki", "", "Przyciągaj do siatki|Włącza/wyłącza przyciąganie do siatki", R::IsChild, 0, kView, S | C},
    {"SnapShape", "Widok", "Przyciągaj do obiektów", "", "Przyciągaj do obiektów|Włącza/wyłącza przyciąganie do obiektów", R::IsChild, 0, kView, C},
    {"SnapFactor1Action", "Widok", "1:1", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {"SnapFactor2Action", "Widok", "1:2", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {"SnapFactor5Action", "Widok", "1:5", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {"SnapFactor10Action", "Widok", "1:10", "", "", R::None, 3, kView, C | kHiddenInMenu},
    {"LeftSiteShowAction", "Widok", "Lewe okno narzędzi", "", "", R::DockSites, 0, kView, S | C},
    {"RightSiteShowAction", "Widok", "Prawe okno narzędzi", "", "", R::DockSites, 0, kView, C},
    {"ShowPropPanelAction", "Widok", "Właściwości", "", "", R::DockSites, 0, kView, S | C},
    {"ShowLayersPanelAction", "Widok", "Warstwy", "", "", R::DockSites, 0, kView, C},
    {"ShowParamPanelAction", "Widok", "Parametry i pomiary", "", "", R::DockSites, 0, kView, C},
    {"ShowLibPanelAction", "Widok", "Biblioteka symboli", "", "", R::DockSites, 0, kView, C},
    {"DefaultLayoutAction", "Widok", "Układ standardowy", "", "", R::None, 0, kView, S},
    {"LayoutWindowCloseAction", "Widok", "Zamknij okno", "", "", R::None, 0, nullptr, 0},
};

const TActionSpec kDrawActions[] = {
    {"DrawSelectAction", "Rysuj", "Zaznaczanie", "", "Zaznaczanie|Pozwala zaznaczać obiekty", R::IsChild, 1, kDraw, C},
    {"DrawDragAction", "Rysuj", "Przesuwanie", "", "Przesuwanie|Przesuwa aktualny widok", R::IsChild, 1, kDraw, C},
    {"DrawRotateSelecting", "Rysuj", "&Obroc", "", "Obroc|Obraca obiekty", R::IsChild, 1, kDraw, C},
    {"DrawLineAction", "Rysuj", "Linia", "", "Linia|Rysuje linię", R::IsChild, 1, kDraw, S | C},
    {"DrawPolilineAction", "Rysuj", "Polilinia", "", "Polilinia|Rysuje polilinię", R::IsChild, 1, kDraw, C},
    {"DrawElliArcAction", "Rysuj", "Łuk", "", "Łuk|Rysuje łuk", R::IsChild, 1, kDraw, C},
    {"DrawEllipseAction", "Rysuj", "Elipsa", "", "Elipsa|Rysuje Elipsę", R::IsChild, 1, kDraw, C},
    {"DrawRectangleAction", "Rysuj", "Prostokąt", "", "Prostokąt|Rysuje prostokąt", R::IsChild, 1, kDraw, C},
    {"DrawPolygonAction", "Rysuj", "Wielokąt", "", "Wielokąt|Rysuje wielokąt", R::IsChild, 1, kDraw, C},
    {"DrawPolyBezierAction", "Rysuj", "Krzywa", "", "Krzywa|Rysuje krzywą", R::IsChild, 1, kDraw, C},
    {"DrawTextAction", "Rysuj", "Tekst", "", "Tekst|Wstawia tekst", R::IsChild, 1, kDraw, C},
    {"DrawImageAction", "Rysuj", "Obraz", "", "Obraz|Wstawia obraz z pliku", R::IsChild, 1, kDraw, C},
    {"DrawRuleLineAction", "Rysuj", "Wymiar", "", "Wymiar|Rysuj wymiar", R::IsChild, 1, kDraw, C},
    {"DrawLinkLineAction", "Rysuj", "Połączenie", "", "Połączenie|Rysuje połączenie", R::IsChild, 1, kDraw, S | C},
    {"DrawLineLinkLineAction", "Rysuj", "Węzeł", "", "Węzeł|Rysuje węzeł", R::IsChild, 1, kDraw, C},
    {"DrawLinkPointAction", "Rysuj", "Początek połączenia", "",
     "Początek połączenia|Wstawia punkt zaczepienia połączeni w elementach bibliotecznych", R::IsChild, 1, kDraw, C},
    {"DrawPolyPointAddAction", "Rysuj", "Dodaj punkt do polini lub wielokąta", "",
     "Dodaj punkt do polini lub wielokąta|Dodaj punkt do polini lub wielokąta", R::IsSelectedPolyline, 1, kDraw, S | C},
    {"DrawPolyPointRemAction", "Rysuj", "Usuń punkt do polini lub wielokąta", "",
     "Usuń punkt do polini lub wielokąta|Usuń punkt do polini lub wielokąta", R::IsSelectedPolyline, 1, kDraw, C},
    {"DrawAssistAction", "Rysuj", "Kreator rysunkowy", "F9",
     "Kreator rysunkowy|Rysuje pomieszczenie z symbolami na obwodzie i siatką symboli", R::IsChild, 0, kDraw, S},
    {"DrawAssistOswAction", "Rysuj", "Kreator stanowiska pracy", "",
     "Kreator stanowiska pracy|Rysuje strefy oświetlenia stanowiska pracy", R::IsChild, 0, kDraw, 0},
};

const TActionSpec kModifyActions[] = {
    {"TransformAction", "Modyfikuj", "Dokonaj transformacji", "Ctrl+R", "Dokonaj transformacji|Zmienia rozmiar zaznaczonych obiektów",
     R::OneOrMoreSelected, 0, kModify, 0},
    {"ModifyObject", "Modyfikuj", "Właściwości obiektu", "", "Właściwości obiektu|Pokazuje właściwości zaznaczonego obiektu",
     R::OneOrMoreSelected, 0, kModify, 0},
    {"NumbersAction", "Modyfikuj", "Numeruj symbole", "Ctrl+M", "Numerowanie zaznaczonych symboli", R::OneOrMoreSelected, 0,
     kModify, S},
    {"RotateLeft", "Modyfikuj", "Obróć w lewo o 90", "", "Obróć w lewo o 90|Obraca zaznaczony obiekt w lewo o 90 stopni",
     R::OneOrMoreSelected, 0, kModify, S},
    {"RotateRight", "Modyfikuj", "Obróć w prawo o 90", "", "Obróć w prawo o 90|Obraca zaznaczony obiekt w prawo o 90 stopni",
     R::OneOrMoreSelected, 0, kModify, 0},
    {"FlipVert", "Modyfikuj", "Odbij w pionie", "", "Odbij w pionie|Odbija zaznaczony obiekt w pionie", R::OneOrMoreSelected, 0,
     kModify, 0},
    {"FlipHoriz", "Modyfikuj", "Odbij w poziomie", "", "Odbij w poziomie|Odbija zaznaczony obiekt w poziomie",
     R::OneOrMoreSelected, 0, kModify, 0},
    {"AlignLeft", "Rozmieść", "Wyrównanie do lewej", "", "Wyrównanie do lewej|Wyrównuje zaznaczone obiekty do lewej",
     R::TwoOrMoreSelected, 0, kArrange, S},
    {"AlignRight", "Rozmieść", "Wyrównanie do prawej", "", "Wyrównanie do prawej|Wyrównuje zaznaczone obiekty do prawej",
     R::TwoOrMoreSelected, 0, kArrange, 0},
    {"AlignTop", "Rozmieść", "Wyrównanie do góry", "", "Wyrównanie do góry|Wyrównuje zaznaczone obiekty do góry",
     R::TwoOrMoreSelected, 0, kArrange, 0},
    {"AlignBottom", "Rozmieść", "Wyrównanie do dołu", "", "Wyrównanie do dołu|Wyrównuje zaznaczone obiekty do dołu",
     R::TwoOrMoreSelected, 0, kArrange, 0},
    {"AlignHCenter", "Rozmieść", "Wyrównanie do środka w poziomie", "",
     "Wyrównanie do środka w poziomie|Wyrównuje środki zaznaczonych obiektów w poziomie", R::TwoOrMoreSelected, 0, kArrange, 0},
    {"AlignVCenter", "Rozmieść", "Wyrównanie do środka w pionie", "",
     "Wyrównanie do środka w pionie|Wyrównuje środki zaznaczonych obiektów w pionie", R::TwoOrMoreSelected, 0, kArrange, 0},
    {"AlignHSpaceAction", "Rozmieść", "Ustaw równe odstępy w poziomie", "",
     "Ustaw równe odstępy w poziomie|Rozmieszcza zaznaczone obiekty w równych odstępach w poziomie", R::TwoOrMoreSelected, 0,
     kArrange, S},
    {"AlignVSpaceAction", "Rozmieść", "Ustaw równe odstępy w pionie", "",
     "Ustaw równe odstępy w pionie|Rozmieszcza zaznaczone obiekty w równych odstępach w pionie", R::TwoOrMoreSelected, 0,
     kArrange, 0},
    // No key of its own: Ctrl+G belongs to grouping, and a key two commands share runs neither.
    {"AlighGridAction", "Rozmieść", "Ustaw w siatce", "", "Ustaw w siatce|Ustawia zaznaczone obiekty w siatce",
     R::OneOrMoreSelected, 0, kArrange, S},
    {"BringToFront", "Rozmieść", "&Przesuń wyżej", "", "Przesuń wyżej|Przesuwa zaznaczony obiekt na wierzch",
     R::OneOrMoreSelected, 0, kArrange, S},
    {"SendToBack", "Rozmieść", "Przesuń pod spód", "", "Przesuń pod spód|Przesuwa zaznaczony obiekt pod spód",
     R::OneOrMoreSelected, 0, kArrange, 0},
    {"Group", "Rozmieść", "&Grupuj", "Ctrl+G", "Grupuj|Grupuje zaznaczone obiekty", R::TwoOrMoreSelected, 0, kArrange, S},
    {"UnGroup", "Rozmieść", "&Rozgrupuj", "Ctrl+U", "Rozgrupuj|Rozgrupowuje zaznaczoną grupę", R::OneOrMoreSelected, 0,
     kArrange, 0},
};

// On the text group's tool bar only: images, no captions but the font command's.
const TActionSpec kTextActions[] = {
    {"TextBoldAction", "Tekst", "", "", "Pogrubienie", R::TextAction, 0, nullptr, C},
    {"TextItalicAction", "Tekst", "", "", "Pochylenie", R::TextAction, 0, nullptr, C},
    {"TextUnderlineAction", "Tekst", "", "", "Podkreślenie", R::TextAction, 0, nullptr, C},
    {"TextHALeftAction", "Tekst", "", "", "Wyrównanie do lewej", R::TextAction, kTextHAlignGroup, nullptr, C},
    {"TextHACenterAction", "Tekst", "", "", "Wyrównanie do środka", R::TextAction, kTextHAlignGroup, nullptr, C},
    {"TextHARightAction", "Tekst", "", "", "Wyrównanie do prawej", R::TextAction, kTextHAlignGroup, nullptr, C},
    {"TextVATopAction", "Tekst", "", "", "Wyrównanie w pionie do góry", R::TextAction, kTextVAlignGroup, nullptr, C},
    {"TextVAMiddleAction", "Tekst", "", "", "Wyrównanie w pionie do środka", R::TextAction, kTextVAlignGroup, nullptr, C},
    {"TextVABottomAction", "Tekst", "", "", "Wyrównanie w pionie do dołu", R::TextAction, kTextVAlignGroup, nullptr, C},
    {"TextWrapAction", "Tekst", "", "", "Zawijanie tekstu", R::TextAction, 0, nullptr, C},
    {"TextFontAction", "Tekst", "Formatuj tekst", "", "Czcionka tekstu", R::TextAction, 0, nullptr, 0},
};

// "O&kno": Alt+O belongs to the help menu, "P&omoc".
constexpr const char* kWindow = "O&kno";

const TActionSpec kWindowActions[] = {
    {"WindowCascade1", "Okno", "&Kaskadowo", "", "Kaskadowo|Układa okna rysunków kaskadowo", R::Windows, 0, kWindow, 0},
    {"WindowTileHorizontal1", "Okno", "Sąsiadująco &poziomo", "",
     "Sąsiadująco poziomo|Układa okna rysunków jedno pod drugim", R::Windows, 0, kWindow, 0},
    {"WindowTileVertical1", "Okno", "Sąsiadująco p&ionowo", "",
     "Sąsiadująco pionowo|Układa okna rysunków obok siebie", R::Windows, 0, kWindow, 0},
    {"WindowMinimizeAll1", "Okno", "&Minimalizuj wszystkie", "", "Minimalizuj wszystkie|Minimalizuje wszystkie okna rysunków",
     R::Windows, 0, kWindow, S},
    {"WindowArrangeAll1", "Okno", "&Uporządkuj ikony", "", "Uporządkuj ikony|Układa zminimalizowane okna rysunków",
     R::Windows, 0, kWindow, 0},
};

const TActionSpec kSymbolActions[] = {
    {"CreateNewLibAction", "Biblioteka", "Utwórz nową bibliotekę", "", "Utwórz nową bibliotekę|Tworzy nową bibliotekę symboli", R::None, 0, kLibrary, 0},
    {"CreateNewSymbolAction", "Biblioteka", "Utwórz nowy symbol", "", "Utwórz nowy symbol|Pozwala na utworzenie nowego symbolu", R::None, 0, kLibrary, 0},
    {"DrawAddSymbolAction", "Biblioteka", "Utwórz symbol z zaznaczonych elementów", "",
     "Dodaj symbol do biblioteki|Dodaje aktualnie zaznaczone obiekty do biblioteki symboli", R::OneOrMoreSelected, 0, kLibrary, 0},
    {"EditSymbolAction", "Biblioteka", "Edytuj symbol", "", "Edytuj symbol|Otwiera edytor symbolu", R::SymbolIsSelected, 0, kLibrary, 0},
    {"SymbolParametrsEditAction", "Biblioteka", "Parametry Symbolu", "", "Parametry symbolu|Pozwala na edycję parametrów symbolu",
     R::SymbolIsEdited, 0, kLibrary, 0},
    {"DrawDelSymbolAction", "Biblioteka", "Usuń symbol z biblioteki", "",
     "Usuń symbol z biblioteki|Usuwa aktualnie zaznaczony symbol z bibliioteki", R::SymbolIsSelected, 0, kLibrary, 0},
    {"FileLoadLibAction", "Biblioteka", "Wczytaj bibliotekę symboli", "", "Wczytaj bibliotekę symboli|Wczytuje bibliotekę symboli", R::None, 0, kLibrary, S},
    {"SaveLibAction", "Biblioteka", "Zapisz bibliotekę symboli", "", "Zapisz bibliotekę symboli|Zapisuje bibliotekę symboli", R::LibModified, 0, kLibrary, 0},
    {"SetSymbolInfoAction", "Biblioteka", "Nadawaj numer", "", "", R::None, 0, kLibrary, C},
    {"LibMenuAction", "Biblioteka", "Biblioteka", "", "", R::None, 0, nullptr, 0},
    {"LibViewIconsAction", "Biblioteka", "Pokaż jako ikony", "", "Pokaż symbole jako ikony", R::None, 0, nullptr, 0},
    {"LibViewListAction", "Biblioteka", "Pokaż jako lista", "", "Pokaż symbole jako lista", R::None, 0, nullptr, 0},
    {"SymbolSize1Action", "Biblioteka", "x 1", "", "Wielkość symbolu", R::None, 2, nullptr, C},
    {"SymbolSize2Action", "Biblioteka", "x 2", "", "Wielkość symbolu", R::None, 2, nullptr, C},
    {"SymbolSize3Action", "Biblioteka", "x 3", "", "Wielkość symbolu", R::None, 2, nullptr, C},
    {"MeasCountingAction", "Narzędzia", "Nadawanie numerów", "", "Zmień kolejne numery automatyczne", R::IsChild, 0, kTools, 0},
    {"MeasNoNumberAction", "Narzędzia", "Nie nadawaj numerów", "", "Symbol nie otrzymuje automatycznego numeru", R::IsChild, 0,
     nullptr, C},
    {"SymbolsListAction", "Narzędzia", "Zestawienia aparatury", "", "Zestawienie symboli rysunku do schowka", R::IsChild, 0,
     kTools, 0},
};

// The protocol database. The list refresh is the selection dialog's navigator command.
const TActionSpec kDatabaseActions[] = {
    {"DBConnectAction", "Baza danych", "Baza danych", "", "Baza danych|Połączenie z bazą danych protokołów", R::DBConnected, 0,
     kTools, S | C},
    {"ProtListRefresh", "Baza danych", "Odśwież", "", "Odśwież|Odświeża listę protokołów", R::None, 0, nullptr, 0},
    {"MeasAddAction", "Narzędzia", "Przypisz pomiary", "", "Przypisz pomiary|Łączy zaznaczone symbole z pomiarami protokołu",
     R::IsChild, 0, kTools, S},
    {"MeasDelMeasAction", "Narzędzia", "Usuń przypisanie pomiaru", "",
     "Usuń przypisanie pomiaru|Usuwa powiązanie zaznaczonych symboli z pomiarem", R::IsChild, 0, kTools, 0},
    {"DirAutoAction", "Narzędzia", "Automatycznie", "", "", R::None, kMeasDirectionGroup, kTools, S | C},
    {"DirToPicAction", "Narzędzia", "Z protokołu na rysunek", "", "", R::None, kMeasDirectionGroup, kTools, C},
    {"DirToProtAction", "Narzędzia", "Z rysunku do protokół", "", "", R::None, kMeasDirectionGroup, kTools, C},
};

// On the layers panel's tool bar only.
const TActionSpec kLayersActions[] = {
    {"LayersNewAction", "Warstwy", "Nowa warstwa", "", "Dodaje nową warstwę", R::IsChild, 0, nullptr, 0},
    {"LayersDeleteAction", "Warstwy", "Usuń warstwę", "", "Usuwa zaznaczoą warstwę", R::IsChild, 0, nullptr, 0},
    {"LayersRefreshAction", "Warstwy", "Odśwież warstwy", "", "", R::IsChild, 0, nullptr, 0},
    {"LayersEditAction", "Warstwy", "Edytuj warstwę", "", "Edytuje warstwę", R::IsChild, 0, nullptr, 0},
    {"LayersOffOnAction", "Warstwy", "Włącz/wyłącz warstwę", "", "Włącza lub wyłacza warstwę", R::IsChild, 0, nullptr, C},
    {"LayersMoveToAction", "Warstwy", "Przenieś", "", "Przenieś zaznaczone elementy do wybranej warstwy", R::IsChild, 0,
     nullptr, 0},
    {"LayersOperateAllAction", "Warstwy", "", "", "Edytuj tylko aktywną warstwę", R::IsChild, 0, nullptr, C},
};

constexpr const char* kHelp = "P&omoc";

const TActionSpec kHelpActions[] = {
    {"HelpIndexAction", "Pomoc", "Pomoc programu", "F1", "Pomoc programu|Wyświetla spis treści pomocy programu", R::None, 0, kHelp, 0},
    {"HelpUpdateAct", "Pomoc", "Aktualizacja", "", "Sprawdza czy dostępna jest nowa wersja programu", R::None, 0, kHelp, S},
    {"HelpVNCAct1", "Pomoc", "Pomoc zdalna", "", "", R::None, 0, kHelp, 0},
    // Its hint is the web address, given when the command is bound.
    {"HelpOpenTarvokWWW", "Pomoc", "Internetowa strona programu...", "", "", R::None, 0, kHelp, S},
    {"HelpAbout1", "Pomoc", "&O programie...", "", "", R::None, 0, kHelp, 0},
};

constexpr const char* kMenus[] = {
    kFile, kEdit, kView, kDraw, kModify, kLibrary, kTools, kWindow, kHelp,
};

constexpr const char* kMainBar[] = {
    "FileNewAction", "FileOpen1", "FileSave", "|", "EditCut1", "EditCopy1", "EditPaste1", "EditUndo", "|",
    "ZoomOut", "#ZoomCmbBox", "ZoomIn", "|", "NumbersAction",
};
constexpr const char* kLeftBar[] = {
    "DrawSelectAction", "DrawDragAction", "DrawRotateSelecting", "|", "DrawLineAction", "DrawPolilineAction",
    "DrawElliArcAction", "DrawEllipseAction", "DrawRectangleAction", "DrawPolygonAction", "DrawPolyBezierAction",
    "DrawTextAction", "DrawImageAction", "DrawRuleLineAction", "|", "DrawLinkLineAction", "DrawLineLinkLineAction",
    "DrawLinkPointAction", "|", "DrawAssistAction",
};
constexpr const char* kLibBar[] = {
    "LibMenuAction", "|", "LibViewIconsAction", "LibViewListAction", "|", "SetSymbolInfoAction", "MeasCountingAction", "|",
    "SymbolSize1Action", "SymbolSize2Action", "SymbolSize3Action", "|", "#LineWidthEdit",
};
// The drop-down menu of the library bar's "Biblioteka" button.
constexpr const char* kLibMenu[] = {
    "FileLoadLibAction", "CreateNewLibAction", "CreateNewSymbolAction", "EditSymbolAction", "SymbolParametrsEditAction",
    "SaveLibAction", "|", "DrawDelSymbolAction",
};
// The pop-up menu of every library panel.
constexpr const char* kLibPopup[] = {
    "CreateNewSymbolAction", "EditSymbolAction", "DrawAddSymbolAction", "|", "DrawDelSymbolAction",
};
constexpr const char* kTextBar[] = {
    "TextBoldAction", "TextItalicAction", "TextUnderlineAction", "|", "TextHALeftAction", "TextHACenterAction",
    "TextHARightAction", "|", "TextVATopAction", "TextVAMiddleAction", "TextVABottomAction", "|", "TextWrapAction",
    "TextFontAction",
};
// The parameter panel's bar.
constexpr const char* kMeasBar[] = {"MeasCountingAction", "MeasNoNumberAction", "|", "MeasAddAction", "MeasDelMeasAction"};
constexpr const char* kStatusBar[] = {"GridOnOff", "Snap", "SnapShape"};
constexpr const char* kLayersBar[] = {"LayersNewAction",     "LayersDeleteAction",     "LayersEditAction",
                                      "LayersOffOnAction",   "LayersRefreshAction",    "LayersOperateAllAction",
                                      "|",                   "LayersMoveToAction"};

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

std::span<const TActionSpec> FileActionTable() { return kFileActions; }
std::span<const TActionSpec> EditActionTable() { return kEditActions; }
std::span<const TActionSpec> ViewActionTable() { return kViewActions; }
std::span<const TActionSpec> DrawActionTable() { return kDrawActions; }
std::span<const TActionSpec> SymbolActionTable() { return kSymbolActions; }
std::span<const TActionSpec> ModifyActionTable() { return kModifyActions; }
std::span<const TActionSpec> WindowActionTable() { return kWindowActions; }
std::span<const TActionSpec> TextActionTable() { return kTextActions; }
std::span<const TActionSpec> LayersActionTable() { return kLayersActions; }
std::span<const TActionSpec> HelpActionTable() { return kHelpActions; }
std::span<const TActionSpec> DatabaseActionTable() { return kDatabaseActions; }

std::vector<std::span<const TActionSpec>> AllActionTables()
{
    return {FileActionTable(), EditActionTable(), ViewActionTable(), DrawActionTable(), SymbolActionTable(), ModifyActionTable(),
            WindowActionTable(), LayersActionTable(), TextActionTable(), DatabaseActionTable(), HelpActionTable()};
}

std::span<const char* const> MenuOrder() { return kMenus; }

std::span<const TToolBarSpec> ToolBarTable() { return kToolBars; }
std::span<const char* const> LibMenuItems() { return kLibMenu; }
std::span<const char* const> LibPopupItems() { return kLibPopup; }

} // namespace tarvok

// The drawing wizard: a first page choosing between a room and a workstation, then the page
// of that choice; finishing draws on the drawing window the opening command named (see
// draw_assist_draw.h). One wizard for the run keeps its choices between showings.
#pragma once

#include "app/panels/draw_assist_draw.h"
#include "platform/gdi/colors.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWizard>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWizardPage;

namespace tarvok {

class TLibManager;
class TMDICADChild;

class TDrawAssistDlg : public QWizard {
    Q_OBJECT
public:
    enum TPageId { kCategoryPage = 0, kRoomPage = 1, kWorkstationPage = 2 };

    explicit TDrawAssistDlg(const QString& libFilesDir, QWidget* parent = nullptr);
    ~TDrawAssistDlg() override;

    int Mode = 0; // 0 room, 1 workstation
    QPointer<TMDICADChild> TargetWindow;
    // The symbol choices: library file path and symbol name.
    TAssistSymbol Gniazdo;
    TAssistSymbol Lampa;
    // The pictures of the choice buttons, empty while the choice's library is not open.
    QPixmap GniazdoImageList;
    QPixmap LampaImageList;

    // The libraries the choices are looked for in; the main window's open ones unless set.
    std::function<std::vector<TLibManager*>()> Libraries;
    // Where a panel's new colour is asked; the desktop's colour dialog unless set. None:
    // cancelled.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& current)> AskColor;
    // Where the symbol picker is run; the picker of the run unless set. True on OK, with
    // the choice changed.
    std::function<bool(TAssistSymbol& choice)> AskSymbol;

    // ---- components ----
    QWizardPage* AssistPage1 = nullptr;
    QWizardPage* AssistPage2 = nullptr;
    QWizardPage* AssistPage3 = nullptr;
    QLabel* NoteLabel = nullptr;
    QPushButton* RoomCategoryButton = nullptr;
    QPushButton* WorkstationCategoryButton = nullptr;
    QCheckBox* UseRatioCheckBox = nullptr;
    QCheckBox* GroupCheckBox = nullptr;
    QCheckBox* AlighGridCheckBox = nullptr;
    QCheckBox* CheckBoxContour = nullptr;
    QDoubleSpinBox* RoomWSpinEdit = nullptr;
    QDoubleSpinBox* RoomHSpinEdit = nullptr;
    QButtonGroup* UnitsRadioGroup = nullptr;  // 0 mm, 1 m
    QButtonGroup* WallsRadioGroup = nullptr;  // TWallStyle
    QCheckBox* CheckBoxGniazda = nullptr;
    QSpinBox* SpinEditGniazda = nullptr;
    QToolButton* GniazdoSelectSymbolBtn = nullptr;
    QToolButton* GniazdoDirectionBtn = nullptr;
    QCheckBox* CheckBoxLamps = nullptr;
    QSpinBox* SpinHCountLamp = nullptr;
    QSpinBox* SpinVCountLamp = nullptr;
    QToolButton* LampaSelectSymbolBtn = nullptr;
    QToolButton* LampaDirectionBtn = nullptr;
    QCheckBox* CheckBoxTaskArea = nullptr;
    QFrame* PanelTlo = nullptr;
    QFrame* PanelOtoczenie = nullptr;
    QFrame* PanelZadanie = nullptr;
    QDoubleSpinBox* TloSpinEdit = nullptr;
    QDoubleSpinBox* OtoczenieSpinEdit = nullptr;
    QDoubleSpinBox* ZadanieWSpinEdit = nullptr;
    QDoubleSpinBox* ZadanieHSpinEdit = nullptr;

    static constexpr int kSymbolPictureSize = 32;

    // The room's size from the drawing's page at its scale (millimetres; shown in metres
    // when the wizard opens in metres).
    void SetRoomFromPage(double widthMm, double heightMm);

    // ---- handlers ----
    void FormShow();
    void DrawAssistChange(int pageId);
    // Draws on the target window; false (said to the user) when nothing could be drawn and
    // the wizard stays open.
    bool DrawAssistCompleted();
    void CategoryButtonsAssistCategories0Items0Click();
    void CategoryButtonsAssistCategories0Items1Click();
    void GniazdoSelectSymbolBtnClick();
    void LampaSelectSymbolBtnClick();
    void SpinEditGniazdaChange();
    void SpinHCountLampChange();
    void SpinVCountLampChange();
    void PanelDblClick(QFrame* panel);
    void RefreshSymbolButtons();

    // What the controls ask for, as the drawing step takes it.
    TRoomOptions RoomOptions() const;
    TWorkstationOptions WorkstationOptions() const;
    // The colour a panel stands for, as stored in the drawing (system colours kept).
    TColor PanelColor(const QFrame* panel) const;

    int nextId() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCategoryPage();
    void BuildRoomPage();
    void BuildWorkstationPage();
    void SetPanelColor(QFrame* panel, TColor color);
    void RefreshSymbolButton(QToolButton* button, const TAssistSymbol& choice, QPixmap& picture);
    bool PickSymbol(TAssistSymbol& choice);

    double FRoomWidthMm = 6, FRoomHeightMm = 8;
    bool FRoomFromPage = false;
};

// The wizard of the run, created with the main window; null before and after.
extern TDrawAssistDlg* DrawAssistDlg;

} // namespace tarvok

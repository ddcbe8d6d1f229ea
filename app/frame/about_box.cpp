/*
 * Builds a fixed-size dialog once and refreshes its changing lines on every show. The constructor
 * creates the widgets and sets the maker's lines and the legal text, which stay the same;
 * showEvent then calls FormShow, which fills in the title with version, the system name and the
 * two memory lines. The free functions turn plain numbers into the displayed text and hold no
 * state, so they can be called without the dialog.
 */
#include "app/frame/about_box.h"

#include "app/frame/app_title.h"
#include "platform/sys/system_memory.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QOperatingSystemVersion>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// The maker's lines of the box.
const char* const kMakerAddress = "Kelvarion, www.kelvarion.pl";
const char* const kMakerPhone = "tel. +48 000 000 000";

const char* const kLegalNotice =
    "Program jest chroniony prawem autorskim. Nieuprawnione kopiowanie, rozpowszechnianie lub "
    "modyfikowanie programu albo jego części jest zabronione i podlega odpowiedzialności karnej "
    "oraz cywilnej.";

struct TWindowsRelease {
    int Major, Minor;
    const char* Name;
};
// Starts at major 5 because WindowsVersionName answers for lower NT versions before it searches
// here. Both numbers must match exactly, so a release without a row gets no name from this table.
constexpr TWindowsRelease kNtReleases[] = {
    {5, 0, "Windows 2000"},  {5, 1, "Windows XP"}, {5, 2, "Windows Server 2003"}, {6, 0, "Windows Vista"},
    {6, 1, "Windows 7"},     {6, 2, "Windows 8"},  {6, 3, "Windows 8.1"},         {10, 0, "Windows 10"},
};

} // namespace

QString WindowsVersionName(int platformId, int major, int minor, const QString& serviceText)
{
    if (platformId == 2) {
        if (major <= 4)
            return QStringLiteral("Windows NT");
        for (const TWindowsRelease& r : kNtReleases)
            if (r.Major == major && r.Minor == minor)
                return QString::fromLatin1(r.Name);
        return QStringLiteral("Nieznany");
    }
    if (platformId == 1) {
        if (major == 4 && minor == 0)
            return QStringLiteral("Windows 95");
        // The second character decides, so " A " gives "Windows 98SE". The size test comes first
        // because at(1) must not be called on an empty or one-character text.
        if (major == 4 && minor == 10)
            return serviceText.size() > 1 && serviceText.at(1) == QLatin1Char('A') ? QStringLiteral("Windows 98SE")
                                                                                    : QStringLiteral("Windows 98");
        return QStringLiteral("Nieznany");
    }
    return QString();
}

QString OperatingSystemName()
{
#ifdef Q_OS_WIN
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    // The service text can be empty because only the platform 1 branch reads it.
    return WindowsVersionName(2, v.majorVersion(), v.minorVersion(), QString());
#else
    return QSysInfo::prettyProductName();
#endif
}

QString PhysicalMemoryText(uint64_t totalKB)
{
    // A fixed locale keeps the digit grouping in step with the Polish sentence, whatever the
    // user's regional settings are.
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    return QStringLiteral("Pamięć fizyczna dostępna dla systemu Windows: ") + polish.toString(qulonglong(totalKB)) +
           QStringLiteral(" KB");
}

QString MemoryLoadText(int percent) { return QStringLiteral("Wykorzystanie pamięci: %1 %").arg(percent); }

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("O programie TarvokDraw"));

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    QIcon icon = QApplication::windowIcon();
    // Without an application icon the pixmap would be empty, so a standard one from the style
    // takes its place.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    ProgramIcon->setPixmap(icon.pixmap(48, 48));

    ProductName = new QLabel(this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    ProductName->setFont(bold);
    AddressLabel = new QLabel(QString::fromUtf8(kMakerAddress), this);
    PhoneLabel = new QLabel(QString::fromUtf8(kMakerPhone), this);
    LegalNotice = new QPlainTextEdit(QString::fromUtf8(kLegalNotice), this);
    LegalNotice->setObjectName(QStringLiteral("LegalNotice"));
    LegalNotice->setReadOnly(true);
    LegalNotice->setFixedHeight(80);
    WinVerLabel = new QLabel(this);
    WinVerLabel->setObjectName(QStringLiteral("WinVerLabel"));
    PhysMem = new QLabel(this);
    PhysMem->setObjectName(QStringLiteral("PhysMem"));
    FreeRes = new QLabel(this);
    FreeRes->setObjectName(QStringLiteral("FreeRes"));
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true); // Escape closes a dialog as cancel anyway

    // The inner layouts are created without a parent; addLayout hands them to the outer one, which
    // then owns them.
    auto* head = new QHBoxLayout;
    head->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->addWidget(ProductName);
    names->addWidget(AddressLabel);
    names->addWidget(PhoneLabel);
    head->addLayout(names, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(LegalNotice);
    layout->addWidget(WinVerLabel);
    layout->addWidget(PhysMem);
    layout->addWidget(FreeRes);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(OKButton);
    row->addStretch();
    layout->addLayout(row);
    // Ties the dialog to its size hint, so it resizes by itself when FormShow puts longer text
    // into the labels.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The refresh hangs on the show event, so a dialog object that is kept and shown again gets
    // fresh memory figures.
    QDialog::showEvent(event);
    FormShow();
}

void TAboutBox::FormShow()
{
    ProductName->setText(ApplicationTitle() + VersionText());
    WinVerLabel->setText(QStringLiteral("System operacyjny: ") + OperatingSystemName());
    // An empty result doesn't stop the box from opening: the load and the total are then both
    // shown as 0.
    const std::optional<TMemoryStatus> memory = SystemMemoryStatus();
    FreeRes->setText(MemoryLoadText(memory ? memory->LoadPercent : 0));
    PhysMem->setText(PhysicalMemoryText(memory ? memory->TotalKB : 0));
}

} // namespace tarvok

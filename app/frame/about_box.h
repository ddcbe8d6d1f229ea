// "O programie TarvokDraw": the product and its version, the maker, the legal notice and a
// line each on the operating system and the physical memory, filled each time it shows.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarvok {

// The name of a Windows release from its version information: platform 2 is the NT line,
// 1 the older one (whose service text tells 98 from 98 SE); any other platform gives "".
QString WindowsVersionName(int platformId, int major, int minor, const QString& serviceText);
// The system name the about box shows here: the Windows name on Windows, the
// distribution's own name elsewhere.
QString OperatingSystemName();
// "Pamięć fizyczna dostępna dla systemu Windows: 16 384 000 KB", grouped in thousands as in
// Polish.
QString PhysicalMemoryText(uint64_t totalKB);
QString MemoryLoadText(int percent);

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* AddressLabel = nullptr;
    QLabel* PhoneLabel = nullptr;
    QPlainTextEdit* LegalNotice = nullptr;
    QLabel* WinVerLabel = nullptr;
    QLabel* PhysMem = nullptr;
    QLabel* FreeRes = nullptr;
    QPushButton* OKButton = nullptr;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace tarvok

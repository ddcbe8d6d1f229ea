# Precompiled headers: the standard library and Qt headers nearly every file includes are
# parsed once per target instead of once per file. The sets follow the layers, so the engine's
# header never brings in Widgets. A target whose flags differ from the header's still builds:
# the compiler then reads the headers as text.
option(TARVOK_PCH "Precompile the standard and Qt headers of each target" ON)

set(TARVOK_PCH_CORE
    <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <limits> <map> <memory>
    <optional> <span> <string> <unordered_map> <unordered_set> <utility> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QString> <QStringList>)
set(TARVOK_PCH_GUI ${TARVOK_PCH_CORE}
    <QBrush> <QColor> <QFont> <QImage> <QPainter> <QPainterPath> <QPen> <QPolygonF> <QTransform>)
set(TARVOK_PCH_WIDGETS ${TARVOK_PCH_GUI}
    <QAction> <QApplication> <QComboBox> <QDialog> <QDockWidget> <QLabel> <QLineEdit>
    <QMainWindow> <QMdiArea> <QMenu> <QPushButton> <QToolBar> <QWidget>)
set(TARVOK_PCH_TEST ${TARVOK_PCH_WIDGETS} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# tarvok_precompile(target CORE|GUI|WIDGETS|TEST)
function(tarvok_precompile target set)
    if(TARVOK_PCH)
        target_precompile_headers(${target} PRIVATE ${TARVOK_PCH_${set}})
    endif()
endfunction()

# A test program takes the test helpers' precompiled header instead of making its own.
function(tarvok_test_precompile target)
    if(TARVOK_PCH)
        target_precompile_headers(${target} REUSE_FROM tarvok_test_common)
    endif()
endfunction()

// A drawing as a drawing window holds it, title block texts included, with a picture and
// a text box placed from code: written to disk and opened in a second window unchanged.
#include "file_fixture.h"

#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "engine/shapes/picture.h"
#include "engine/shapes/text_box.h"
#include "common/shown_main_form.h"
#include "engine/control/mycad.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace tarvok;
using namespace tarvok::testing;

TEST(WindowDrawingFile, ADrawingWindowsTextsAndPicturesAreSavedAndReopened)
{
    QTemporaryDir dir;
    const auto shown = tarvok::testing::ShownMainForm(dir, 1200, 800);
    TMainForm& form = *shown;
    form.OpenDrawingChild(QString(), false);
    TMDICADChild* child = form.ActiveCADChild();
    ASSERT_NE(child, nullptr);
    TMyCAD& cad = child->Cad();
    // Every drawing window holds the title block, whose texts are text boxes.
    ASSERT_NE(dynamic_cast<TMyText*>(cad.GetShapeByName(QStringLiteral("Title"))), nullptr);

    const int pictureId = cad.AddImageShapeByCode(QStringLiteral("Zdjecie"), TPoint(40, 60), SamplePicture(2));
    ASSERT_GE(pictureId, 0) << cad.LastError().toStdString();
    auto& picture = static_cast<TMyImage&>(*cad.GetShapeByID(pictureId));
    picture.SetContrast(-30);
    picture.SetTransparent(true);
    const int textId = cad.AddShapeByCode(TDrawTool::SpText, QStringLiteral("Napis"),
                                          {{100, 100}, {220, 100}, {220, 140}, {100, 140}}, 0.5, QStringLiteral("Opis"));
    ASSERT_GE(textId, 0) << cad.LastError().toStdString();
    auto& text = static_cast<TMyText&>(*cad.GetShapeByID(textId));
    text.SetLines({QStringLiteral("Gniazdo 230 V"), QStringLiteral("Łazienka")});
    text.SetHAlignment(TAlignment::taRightJustify);

    const QString path = dir.filePath(QStringLiteral("plan.tvd"));
    cad.Global_Changed = true;
    ASSERT_TRUE(cad.SaveToFile(path)) << cad.FileError().toStdString();
    EXPECT_FALSE(cad.Global_Changed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();

    form.OpenDrawingChild(QString(), false);
    TMDICADChild* second = form.ActiveCADChild();
    ASSERT_NE(second, child);
    TMyCAD& reopened = second->Cad();
    ASSERT_TRUE(reopened.LoadFromFile(path)) << reopened.FileError().toStdString();
    EXPECT_MODEL_CONSISTENT(reopened);
    ASSERT_EQ(reopened.GetShapesCount(), cad.GetShapesCount());
    const auto& pictureBack = static_cast<const TMyImage&>(*reopened.GetShapeByName(QStringLiteral("Zdjecie")));
    EXPECT_TRUE(pictureBack.Bitmap() == SamplePicture(2));
    EXPECT_EQ(pictureBack.ThePoints, picture.ThePoints);
    EXPECT_EQ(pictureBack.Contrast(), -30);
    const auto& textBack = static_cast<const TMyText&>(*reopened.GetShapeByName(QStringLiteral("Napis")));
    EXPECT_EQ(textBack.Lines(), text.Lines());
    EXPECT_EQ(textBack.HAlignment(), TAlignment::taRightJustify);
    EXPECT_EQ(textBack.ThePoints, text.ThePoints);
    EXPECT_EQ(static_cast<const TMyText&>(*reopened.GetShapeByName(QStringLiteral("Title"))).Lines(),
              static_cast<const TMyText&>(*cad.GetShapeByName(QStringLiteral("Title"))).Lines());
    // Written again, the file is the same to the byte after the drawing's size (a window
    // at another zoom stores its A4 page a pixel shorter than the page at zoom 1 is).
    QByteArray again;
    ASSERT_TRUE(reopened.SaveToStream(again)) << reopened.FileError().toStdString();
    EXPECT_EQ(reopened.PageStyle(), cad.PageStyle());
    EXPECT_EQ(again.mid(230), saved.mid(230)) << "zoom " << cad.Zoom();
}

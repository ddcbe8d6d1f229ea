// A real main window, shown offscreen, with a new drawing open, a scripted prompter and
// builders for the shapes the panel tests select.
#pragma once

#include "common/shown_main_form.h"
#include "control/drawing_fixture.h"
#include "undo/drawing_compare.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/layers_panel.h"
#include "app/panels/param_panel.h"
#include "app/panels/prop_panel.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/control/paint/paint_cache.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace tarvok::testing {

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentPrompter(&Prompter);
        Form = ShownMainForm(Dir);
        Child = Form->ActiveCADChild();
        ASSERT_NE(Child, nullptr);
        ASSERT_TRUE(Child->Ready);
        P = Form->Panel<TPropPanel>();
    }
    void TearDown() override
    {
        for (TMDICADChild* c : Form->CADChildren())
            c->Modified = false;
        Form.reset();
        SetCurrentPrompter(nullptr);
    }

    TMyCAD& Cad() { return Child->Cad(); }

    TMyShape& Add(const char* className, TArrMyPoint points = {{10, 10}, {60, 10}, {60, 40}, {10, 40}})
    {
        TMyShape* s = Cad().CreateAddShapeByName(QString::fromLatin1(className), nullptr);
        EXPECT_NE(s, nullptr) << className;
        s->ThePoints = std::move(points);
        s->CenterPoint = s->ComputeCenterPoint(4);
        return *s;
    }

    // The shapes selected in that order, no undo steps, the drawing unchanged, the panels
    // showing it.
    void Select(std::initializer_list<TMyShape*> shapes)
    {
        Cad().ClearWorkingShapes();
        for (TMyShape* s : shapes)
            Cad().AddWorkingShape(s);
        Cad().ClearAllUndoStuff();
        Child->Modified = false;
        Form->RefreshPropPanels();
    }

    // Takes back the newest undo step.
    void Undo() { Cad().PopFromUndoRedoShapeList(); }

    // A screen paint of the whole control, after which it keeps what it measured of the
    // shapes.
    void PaintControl()
    {
        const TRect whole(0, 0, std::max(Cad().PixelWidth(), 1), std::max(Cad().PixelHeight(), 1));
        QImage image(whole.Right, whole.Bottom, QImage::Format_RGB32);
        QPainter p(&image);
        EXPECT_TRUE(Cad().Paint(p, whole));
    }
    // After an edit made over a painted control: it named what it changed, so the kept
    // bounds still stand, and they agree with the drawing before and after the next paint.
    void ExpectBoundsKept(const char* what)
    {
        EXPECT_TRUE(Cad().PaintCache().IsValid()) << what << ": the edit dropped every kept bound";
        EXPECT_CONSISTENT(Cad()) << what;
        PaintControl();
        EXPECT_CONSISTENT(Cad()) << what;
    }

    QTemporaryDir Dir;
    TScriptedPrompter Prompter;
    std::unique_ptr<TMainForm> Form;
    TMDICADChild* Child = nullptr;
    TPropPanel* P = nullptr;
};

} // namespace tarvok::testing

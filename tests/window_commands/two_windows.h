// A real main window, shown, with two new drawing windows in it: the one the start opened
// and a second one, which is active.
#pragma once

#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "common/shown_main_form.h"
#include "engine/control/mycad.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <memory>

namespace tarvok::testing {

class TwoWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = tarvok::testing::ShownMainForm(Dir);
        // The start opened the first drawing; a second one beside it.
        Form->Action("FileNewAction")->trigger();
        const QList<TMDICADChild*> children = Form->CADChildren();
        ASSERT_EQ(children.size(), 2);
        First = children[0];
        Second = children[1];
    }

    void Activate(TMDICADChild* child)
    {
        Form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        QApplication::processEvents();
        ASSERT_EQ(Form->ActiveCADChild(), child);
    }

    void Zoom(TMDICADChild* child, int index)
    {
        Activate(child);
        Form->ZoomCmbBox->setCurrentIndex(index);
        Form->ZoomCmbBoxChange();
    }

    static int Grid(TMDICADChild* child) { return int(child->Cad().GridOperation().GridWidth()); }
    static int SnapStep(TMDICADChild* child) { return child->Cad().SnapPixels(); }

    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Form;
    TMDICADChild* First = nullptr;
    TMDICADChild* Second = nullptr;
};

} // namespace tarvok::testing

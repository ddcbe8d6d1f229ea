// A shown main window over a private settings file, with no drawing window open.
#pragma once

#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "common/shown_main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>

#include <memory>

namespace tarvok::testing {

class CommandStateForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ShownMainForm(Dir);
        // The start may open a new drawing; each test begins without one.
        Form->MdiArea->closeAllSubWindows();
        QApplication::processEvents();
        ASSERT_TRUE(Form->CADChildren().isEmpty());
    }

    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Form;
};

} // namespace tarvok::testing

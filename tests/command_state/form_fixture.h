// A shown main window over a private settings file, with no drawing window open.
#pragma once

#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "platform/sys/memory_secret_store.h"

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
        TMainFormSetup setup;
        setup.Store = std::make_unique<TSettingsStore>(Dir.filePath("settings.ini"));
        setup.Secrets = std::make_unique<TMemorySecretStore>();
        setup.Arguments = {QStringLiteral("tarvokdraw")};
        setup.Context = {Dir.path(), QString(), QDate(2024, 3, 5)};
        Form = std::make_unique<TMainForm>(std::move(setup));
        Form->resize(1400, 900);
        Form->show();
        QApplication::processEvents();
        // The start may open a new drawing; each test begins without one.
        Form->MdiArea->closeAllSubWindows();
        QApplication::processEvents();
        ASSERT_TRUE(Form->CADChildren().isEmpty());
    }

    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Form;
};

} // namespace tarvok::testing

/*
 * Saves settings to a private INI file and an in-memory secret store, then loads them with new
 * objects as a restart would. Ordinary values must come back unchanged, while passwords must
 * travel through the secret store and stay out of the file. The cases also cover values that are
 * read but not written back, limits applied on loading alone, and passwords when no secret store
 * can be reached. Most cases end the saving object's scope before loading again, because the
 * fixture's Load replaces the store that object was built on.
 */
#include "settings_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::SettingsFixture;

namespace {

// A stand-alone enum for the unit conversions, which are templates over the enum type. It includes
// pixel and dm, which have no page unit index of their own.
enum class TestUnits { pixel, mm, cm, dm, m, inch };

void FillNonDefaults(TSettings& s)
{
    s.UserName1 = "Jan Żółć";
    s.UserNip = "123-456";
    s.tableTitle = "Instalacja";
    s.tablePerformer = "Wykonał: JK";
    // Must lie within 100 to 210, or the load would change it and the comparison would fail.
    s.TabWidth = 180.5;
    s.BorderThick = 0.7;
    s.LastOpened1 = "/home/jan/a.tvd";
    s.LastOpened5 = "/home/jan/e.tvd";
    s.DrawFilesDir = "/home/jan/Rysunki";
    // Written without a trailing separator because the load strips one here; the blocks path below
    // keeps its own.
    s.LibFilesDir = "/home/jan/libs";
    s.BlocksFilesDir = "/home/jan/blocks/";
    s.DataFile = "/srv/p.mdb";
    s.LastConnectionType = 1;
    s.SQLAddress = "srv\\INST";
    s.SQLUser = "jan";
    s.ProtConnection = true;
    s.MeasDirection = 2;
    s.MeasCircuitShow = false;
    s.LeftSiteShow = false;
    s.RightDockSiteWidth = 275;
    s.ToolBarVisible = false;
    s.InitialZoom = 1.5f;
    s.PrintScale = 0.3f;
    s.PreviewScale = 2.5f;
    s.GridScale = 0.5f;
    s.GridType = 0;
    s.Snap = false;
    s.TheUnit = 3;
    s.InitialLineWidth = 4;
    s.TextLocation = 4;
    s.TextOffset = -20;
    s.NumbersPrefix = "Q";
    s.NumbersPlaces = 5;
    s.NumbersLeadingZeros = true;
    s.LibSymbolSize = 64;
    // The length 9 is given because the data begins with a zero byte, where a plain C string would
    // end. The zero and the byte 0xff also test that binary data survives the text file.
    s.DockLayout = QByteArray("\x00\x01layout\xff", 9);
}

} // namespace

TEST(SettingsSave, WhatIsSavedComesBackAtTheNextStart)
{
    SettingsFixture fx;
    {
        auto s = fx.Load();
        FillNonDefaults(*s);
        s->SaveToRegistry();
    }
    auto back = fx.Load();
    // The reference object is filled but never loaded, so its values owe nothing to the file. It
    // is created after Load, since that call replaces the store it is built on.
    TSettings want(*fx.Store, fx.Secrets, fx.Context());
    FillNonDefaults(want);
    EXPECT_EQ(back->UserName1, want.UserName1);
    EXPECT_EQ(back->UserNip, want.UserNip);
    EXPECT_EQ(back->tableTitle, want.tableTitle);
    EXPECT_EQ(back->tablePerformer, want.tablePerformer);
    EXPECT_EQ(back->TabWidth, want.TabWidth);
    EXPECT_EQ(back->BorderThick, want.BorderThick);
    EXPECT_EQ(back->LastOpened1, want.LastOpened1);
    EXPECT_EQ(back->LastOpened5, want.LastOpened5);
    EXPECT_EQ(back->DrawFilesDir, want.DrawFilesDir);
    EXPECT_EQ(back->LibFilesDir, want.LibFilesDir);
    EXPECT_EQ(back->BlocksFilesDir, want.BlocksFilesDir);
    EXPECT_EQ(back->DataFile, want.DataFile);
    EXPECT_EQ(back->LastConnectionType, 1);
    EXPECT_EQ(back->SQLAddress, want.SQLAddress);
    EXPECT_EQ(back->SQLUser, want.SQLUser);
    EXPECT_TRUE(back->ProtConnection);
    EXPECT_EQ(back->MeasDirection, 2);
    EXPECT_FALSE(back->MeasCircuitShow);
    EXPECT_FALSE(back->LeftSiteShow);
    EXPECT_EQ(back->RightDockSiteWidth, 275);
    EXPECT_FALSE(back->ToolBarVisible);
    EXPECT_EQ(back->InitialZoom, 1.5f);
    EXPECT_EQ(back->PrintScale, 0.3f); // a float widened to a double and back is exact
    EXPECT_EQ(back->PreviewScale, 2.5f);
    EXPECT_EQ(back->GridScale, 0.5f);
    EXPECT_EQ(back->GridType, 0);
    EXPECT_FALSE(back->Snap);
    EXPECT_EQ(back->TheUnit, 3);
    EXPECT_EQ(back->InitialLineWidth, 4);
    EXPECT_EQ(back->TextLocation, 4);
    EXPECT_EQ(back->TextOffset, -20);
    EXPECT_EQ(back->NumbersPrefix, want.NumbersPrefix);
    EXPECT_EQ(back->NumbersPlaces, 5);
    EXPECT_TRUE(back->NumbersLeadingZeros);
    EXPECT_EQ(back->LibSymbolSize, 64);
    EXPECT_EQ(back->DockLayout, want.DockLayout);
}

// Ratio is read from the file but not written back, so the 50 put there by hand outlives the 20
// set during the run. SnapFactor returns to 1.
TEST(SettingsSave, RatioAndSnapFactorLiveForTheRunOnly)
{
    SettingsFixture fx;
    fx.WriteIni("[General]\nRatio=50\n");
    {
        auto s = fx.Load();
        EXPECT_EQ(s->Ratio, 50.0f);
        s->Ratio = 20;
        s->SnapFactor = 5;
        s->SaveToRegistry();
    }
    auto back = fx.Load();
    EXPECT_EQ(back->Ratio, 50.0f);
    EXPECT_EQ(back->SnapFactor, 1);
}

TEST(SettingsSave, ValuesAreWrittenAsTheyStandWithoutClamping)
{
    SettingsFixture fx;
    {
        auto s = fx.Load();
        s->TabWidth = 500;
        s->SaveToRegistry();
    }
    EXPECT_TRUE(fx.IniText().contains("TabWidth=500")) << fx.IniText().toStdString();
    // The range is applied when loading: the file holds 500, and the next start brings it down to
    // the upper bound of 210.
    EXPECT_EQ(fx.Load()->TabWidth, 210.0);
}

TEST(SettingsSecrets, PasswordsNeverReachTheSettingsFile)
{
    SettingsFixture fx;
    {
        auto s = fx.Load();
        s->SQLPassword = "tajne-Haslo1";
        s->JetDatabasePassword = "jet#pw";
        s->SaveToRegistry();
    }
    const QByteArray ini = fx.IniText();
    EXPECT_FALSE(ini.contains("tajne-Haslo1"));
    EXPECT_FALSE(ini.contains("jet#pw"));
    // Even the key's name must be absent, so an empty or encoded entry would fail too.
    EXPECT_FALSE(ini.contains("SQLPassword"));
    EXPECT_EQ(fx.Secrets.Secrets().value("SQLPassword"), QString("tajne-Haslo1"));

    auto back = fx.Load();
    EXPECT_EQ(back->SQLPassword, QString("tajne-Haslo1"));
    EXPECT_EQ(back->JetDatabasePassword, QString("jet#pw"));
    // Unchanged passwords are not written again.
    const int writes = fx.Secrets.WriteCount();
    // The count is taken after the load, so any write it sees comes from this save.
    back->SaveToRegistry();
    EXPECT_EQ(fx.Secrets.WriteCount(), writes);
    // An emptied password leaves the secret store too.
    back->SQLPassword.clear();
    back->SaveToRegistry();
    // The entry has to be gone, not merely stored as an empty text.
    EXPECT_FALSE(fx.Secrets.Secrets().contains("SQLPassword"));
}

// A password found in the INI file is used at once, but it leaves the file only at the next save,
// which hands it to the secret store.
TEST(SettingsSecrets, AClearPasswordIsReadAndMovedToTheSecretStore)
{
    SettingsFixture fx;
    fx.WriteIni("[General]\nSQLPassword=old-clear\nJetDatabasePassword=from-setup\n");
    {
        auto s = fx.Load();
        EXPECT_EQ(s->SQLPassword, QString("old-clear"));
        EXPECT_EQ(s->JetDatabasePassword, QString("from-setup"));
        s->SaveToRegistry();
    }
    EXPECT_FALSE(fx.IniText().contains("old-clear"));
    EXPECT_FALSE(fx.IniText().contains("from-setup"));
    // The file no longer holds the password, so this load can have found it only in the secret
    // store.
    EXPECT_EQ(fx.Load()->JetDatabasePassword, QString("from-setup"));
}

TEST(SettingsSecrets, WithoutASecretServicePasswordsLastForTheRunAndTheUserIsToldOnce)
{
    SettingsFixture fx;
    fx.Secrets.SetAvailable(false);
    fx.WriteIni("[General]\nJetDatabasePassword=from-setup\n");
    fx.Store = std::make_unique<TSettingsStore>(fx.Ini);
    // Built by hand instead of through the fixture's Load, which would load before the notice
    // handler could be attached and so miss a notice raised while loading.
    TSettings s(*fx.Store, fx.Secrets, fx.Context());
    QStringList notices;
    s.OnSecretsNotice = [&](const QString& text) { notices << text; };
    s.LoadFromRegistry();
    EXPECT_TRUE(s.SecretsKeptForRunOnly());
    EXPECT_EQ(s.JetDatabasePassword, QString("from-setup"));
    s.SQLPassword = "typed-in";
    s.SaveToRegistry();
    // The second save checks that the notice is not repeated: one load and two saves give one
    // notice in all.
    s.SaveToRegistry();
    EXPECT_EQ(notices.size(), 1);
    const QByteArray ini = fx.IniText();
    // A password typed during the run is dropped rather than written in clear, even though it
    // cannot be stored elsewhere.
    EXPECT_FALSE(ini.contains("typed-in"));
    // What the installation supplied stays until a secret store can take it.
    EXPECT_TRUE(ini.contains("from-setup"));
}

TEST(SettingsUnits, PageUnitIndexAndDrawingUnits)
{
    // An index outside 0 to 3 gives mm, so a bad stored number still yields a usable unit.
    const std::pair<int, TestUnits> toUnits[] = {
        {0, TestUnits::mm}, {1, TestUnits::cm}, {2, TestUnits::m}, {3, TestUnits::inch},
        {4, TestUnits::mm}, {-1, TestUnits::mm},
    };
    for (auto [index, units] : toUnits)
        EXPECT_EQ(TSettings::UnitIndexToUnits<TestUnits>(index), units) << index;
    // The way back is not one-to-one: pixel and dm both give 0, the index of mm, so they do not
    // survive a round trip.
    const std::pair<TestUnits, int> toIndex[] = {
        {TestUnits::mm, 0}, {TestUnits::cm, 1}, {TestUnits::m, 2}, {TestUnits::inch, 3},
        {TestUnits::pixel, 0}, {TestUnits::dm, 0},
    };
    for (auto [units, index] : toIndex)
        EXPECT_EQ(TSettings::UnitsToUnitIndex(units), index) << index;
}

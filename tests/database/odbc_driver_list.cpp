// unixODBC reads its driver list once per process and keeps it, so the tests' own list has to
// be in place before any test opens an ODBC connection, not only before the first test that
// needs the tests' driver.
#include "protocol_db_fixture.h"

#include <gtest/gtest.h>

namespace {

class TOdbcDriverList : public ::testing::Environment {
public:
    void SetUp() override { tarvok::testing::OdbcTestDriver(); }
};

[[maybe_unused]] ::testing::Environment* const driverList = ::testing::AddGlobalTestEnvironment(new TOdbcDriverList);

} // namespace

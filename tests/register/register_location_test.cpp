// Where the default register is, and connection strings made safe to show.
#include "lot_register.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace morvane {
namespace {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultRegisterPath, IsInTheDataHomeWhenItIsAbsolute) {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", "/srv/lab data");
    EXPECT_EQ(DefaultRegisterPath(), "/srv/lab data/Morvane/register.sqlite");
}

TEST(DefaultRegisterPath, IsUnderTheHomeFolderWithoutADataHome) {
    const ScopedEnvironment home("HOME", "/home/jkowalska");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DefaultRegisterPath(), "/home/jkowalska/.local/share/Morvane/register.sqlite");
}

TEST(DefaultRegisterPath, IgnoresARelativeDataHome) {
    const ScopedEnvironment home("HOME", "/home/jkowalska");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(DefaultRegisterPath(), "/home/jkowalska/.local/share/Morvane/register.sqlite");
}

TEST(RedactedRegisterLocation, HidesThePasswordOfTheUserPart) {
    EXPECT_EQ(RedactedRegisterLocation("postgresql://lab:s3cr%40t@db.example:5432/register"),
              "postgresql://lab:***@db.example:5432/register");
    EXPECT_EQ(RedactedRegisterLocation("postgres://lab:pw@db/register?sslmode=require"),
              "postgres://lab:***@db/register?sslmode=require");
}

TEST(RedactedRegisterLocation, HidesAPasswordParameter) {
    EXPECT_EQ(RedactedRegisterLocation(
                  "postgresql://db/register?user=lab&password=s3cret&sslmode=require"),
              "postgresql://db/register?user=lab&password=***&sslmode=require");
    EXPECT_EQ(RedactedRegisterLocation("postgresql:///register?password=x"),
              "postgresql:///register?password=***");
}

TEST(RedactedRegisterLocation, KeepsWhatHoldsNoPassword) {
    EXPECT_EQ(RedactedRegisterLocation("postgresql://lab@db:5432/register"),
              "postgresql://lab@db:5432/register");
    EXPECT_EQ(RedactedRegisterLocation("/home/lab/user:pw@x/register.sqlite"),
              "/home/lab/user:pw@x/register.sqlite");
    EXPECT_EQ(RedactedRegisterLocation("postgresql://db/r?passwordless=1"),
              "postgresql://db/r?passwordless=1");
}

TEST(OpenLotRegister, RefusesAnEmptyLocation) {
    EXPECT_THROW(OpenLotRegister("", RegisterAccess::ReadOnly), RegisterError);
}

} // namespace
} // namespace morvane

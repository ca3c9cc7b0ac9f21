// Where the default register is, and connection strings made safe to show.
#include "lot_register.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace morvane {
namespace {

// Sets an environment variable (unsets it for nullptr) for one test and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultRegisterPath, IsInAnAbsoluteDataHomeElseUnderTheHomeFolder) {
    const ScopedEnvironment home("HOME", "/home/jkowalska");
    const struct {
        const char* dataHome;
        std::string path;
    } cases[] = {{"/srv/lab data", "/srv/lab data/Morvane/register.sqlite"},
                 {nullptr, "/home/jkowalska/.local/share/Morvane/register.sqlite"},
                 {"relative/share", "/home/jkowalska/.local/share/Morvane/register.sqlite"}};
    for (const auto& [dataHome, path] : cases) {
        const ScopedEnvironment set("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(DefaultRegisterPath(), path) << (dataHome ? dataHome : "(unset)");
    }
}

TEST(RedactedRegisterLocation, HidesEveryPasswordAndKeepsTheRest) {
    const struct {
        std::string location, shown;
    } cases[] = {
        {"postgresql://lab:s3cr%40t@db.example:5432/register",
         "postgresql://lab:***@db.example:5432/register"},
        {"postgres://lab:pw@db/register?sslmode=require",
         "postgres://lab:***@db/register?sslmode=require"},
        {"postgresql://db/register?user=lab&password=s3cret&sslmode=require",
         "postgresql://db/register?user=lab&password=***&sslmode=require"},
        {"postgresql://lab:pw@db/r?password=longer", "postgresql://lab:***@db/r?password=***"},
        {"postgresql://lab@db:5432/register", "postgresql://lab@db:5432/register"},
        {"/home/lab/user:pw@x/register.sqlite", "/home/lab/user:pw@x/register.sqlite"},
        {"postgresql://db/r?passwordless=1", "postgresql://db/r?passwordless=1"},
    };
    for (const auto& [location, shown] : cases)
        EXPECT_EQ(RedactedRegisterLocation(location), shown);
}

TEST(OpenLotRegister, RefusesAnEmptyLocation) {
    EXPECT_THROW(OpenLotRegister("", RegisterAccess::ReadOnly), RegisterError);
}

} // namespace
} // namespace morvane

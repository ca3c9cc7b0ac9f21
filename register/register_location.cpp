// Where a register is: the default file, the choice of backend, and connection strings made
// safe to show.
#include "lot_register.h"
#include "register_backends.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {
namespace {

struct TextSpan {
    std::size_t begin;
    std::size_t length;
};

std::size_t AuthorityBegin(const std::string& url) {
    const std::size_t separator = url.find("://");
    return separator == std::string::npos ? std::string::npos : separator + 3;
}

// The password in "scheme://user:password@host...", if the URL has one.
std::vector<TextSpan> UserInfoPasswordSpans(const std::string& url) {
    const std::size_t begin = AuthorityBegin(url);
    const std::size_t end = url.find_first_of("/?#", begin);
    const std::string_view authority =
        std::string_view(url).substr(begin, end == std::string::npos ? url.npos : end - begin);
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t colon = authority.substr(0, at).find(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    return {{begin + colon + 1, at - colon - 1}};
}

// The values of every "password=" parameter after the '?'.
std::vector<TextSpan> QueryPasswordSpans(const std::string& url) {
    std::vector<TextSpan> spans;
    const std::size_t query = url.find('?', AuthorityBegin(url));
    if (query == std::string::npos) {
        return spans;
    }
    const std::size_t queryEnd = std::min(url.find('#', query), url.size());
    std::size_t begin = query + 1;
    while (begin < queryEnd) {
        const std::size_t end = std::min(url.find('&', begin), queryEnd);
        const std::string_view parameter = std::string_view(url).substr(begin, end - begin);
        constexpr std::string_view key = "password=";
        if (parameter.starts_with(key)) {
            spans.push_back({begin + key.size(), parameter.size() - key.size()});
        }
        begin = end + 1;
    }
    return spans;
}

std::vector<TextSpan> PasswordSpans(const std::string& url) {
    if (!IsRegisterConnectionString(url)) {
        return {};
    }
    std::vector<TextSpan> spans = UserInfoPasswordSpans(url);
    for (const TextSpan& span : QueryPasswordSpans(url)) {
        spans.push_back(span);
    }
    return spans;
}

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            decoded +=
                static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

void ReplaceAll(std::string& text, const std::string& secret) {
    if (secret.empty()) {
        return;
    }
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
}

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

namespace register_storage {

std::string WithoutPasswords(std::string message, const std::string& url) {
    for (const TextSpan& span : PasswordSpans(url)) {
        const std::string written = url.substr(span.begin, span.length);
        ReplaceAll(message, written);
        ReplaceAll(message, PercentDecoded(written));
    }
    return message;
}

} // namespace register_storage

std::unique_ptr<LotRegister> OpenLotRegister(const std::string& pathOrUrl, RegisterAccess access) {
    if (pathOrUrl.empty()) {
        throw RegisterError("No register was named: give a file path or a postgresql:// "
                            "connection string.");
    }
    if (IsRegisterConnectionString(pathOrUrl)) {
        return register_storage::OpenPostgresRegister(pathOrUrl, access);
    }
    return register_storage::OpenSqliteRegister(pathOrUrl, access);
}

bool IsRegisterConnectionString(const std::string& location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string DefaultRegisterPath() {
    std::string dataHome = EnvironmentText("XDG_DATA_HOME");
    if (!dataHome.starts_with('/')) {
        dataHome = EnvironmentText("HOME") + "/.local/share";
    }
    return dataHome + "/Morvane/register.sqlite";
}

std::string RedactedRegisterLocation(const std::string& pathOrUrl) {
    std::string redacted = pathOrUrl;
    std::vector<TextSpan> spans = PasswordSpans(pathOrUrl);
    std::sort(spans.begin(), spans.end(),
              [](const TextSpan& a, const TextSpan& b) { return a.begin > b.begin; });
    for (const TextSpan& span : spans) {
        redacted.replace(span.begin, span.length, "***");
    }
    return redacted;
}

} // namespace morvane

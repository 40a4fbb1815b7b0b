#include <gtest/gtest.h>

#include "sync/AccountAddress.h"

namespace {

TEST(AccountAddressTest, FindsUserInfoOnlyBeforeTheHost) {
    const std::pair<const char*, bool> rows[] = {
        {"https://alice:s3cret@dav.example.org/", true},
        {"http://alice@127.0.0.1:5232/", true},
        {"https://alice:p@ss@dav.example.org/", true},
        {"https://dav.example.org/users/alice@example.org/", false},
        {"https://dav.example.org/?user=a@b", false},
        {"https://[::1]:8443/dav/", false},
    };
    for (const auto& [url, holds] : rows)
        EXPECT_EQ(holdsUserInfo(url), holds) << url;
}

TEST(AccountAddressTest, TheSamePlaceWhateverThePortOrScheme) {
    struct Row {
        const char *a, *b;
        bool same;
    };
    const Row rows[] = {
        {"http://127.0.0.1:5232/alice/contacts/", "http://127.0.0.1:5233/alice/contacts/", true},
        {"http://DAV.example.org/a/", "https://dav.example.org:8443/a/", true},
        {"https://dav.example.org", "https://dav.example.org/", true},
        {"https://[::1]:8443/a/", "https://[::1]/a/", true},
        {"http://127.0.0.1:5232/alice/contacts/", "http://127.0.0.1:5232/bob/contacts/", false},
        {"http://127.0.0.1:5232/alice/", "http://127.0.0.2:5232/alice/", false},
        {"https://dav.example.org/a/", "", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(samePlaceOnHost(row.a, row.b), row.same) << row.a << " / " << row.b;
}

}  // namespace

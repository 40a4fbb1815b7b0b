#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "CliFixture.h"
#include "support/RadicaleServer.h"
#include "sync/SyncState.h"

// The sync command against a real server, with a second client that is not ours writing to
// the same account, as a phone would.

namespace {

class SyncScenarioTest : public CliFixture {
protected:
    // What `args` does in the second client, as a phone would do it, on `server`.
    static ShellRun phone(const RadicaleServer& server, const std::string& args) {
        return runShell("/usr/bin/python3 " QUILLMATE_SYNC_PHONE " " + server.url() + " " + args);
    }
    // Alice's address book on `server`, holding Ada Lovelace's card.
    void contactsWithAda(const RadicaleServer& server) {
        ASSERT_EQ(phone(server, "mkaddressbook /alice/contacts/ Contacts").code, 0);
        writeBytes(dir.file("ada.vcf"),
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ada\r\nN:Lovelace;Ada;;;\r\n"
                   "FN:Ada Lovelace\r\nEND:VCARD\r\n");
        ASSERT_EQ(phone(server, "put /alice/contacts/ada.vcf " + dir.file("ada.vcf")).code, 0);
    }
    // The lines the phone lists at `path`.
    static size_t listed(const RadicaleServer& server, const std::string& path) {
        return size_t(std::ranges::count(phone(server, "list " + path).output, '\n'));
    }

    const std::string state = dir.file("state");
    const EnvGuard stateHome{"XDG_STATE_HOME", state.c_str()};
};

TEST_F(SyncScenarioTest, ADryRunTellsWhatItWouldDoAndChangesNothing) {
    RadicaleServer server{dir.path().string()};
    contactsWithAda(server);
    ASSERT_EQ(run({"add-person", doc, "--last", "Turing"}).code, 0);
    const std::string bytes = fileBytes(doc);

    const CliRun dry = run({"sync", doc, "--url", server.url(), "--user", "alice", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_NE(dry.out.find("dry run: persons: 1 up, 1 down\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("dry run: made calendar \"Quillmate\""), std::string::npos) << dry.out;
    EXPECT_TRUE(dry.out.ends_with("dry run: nothing changed\n")) << dry.out;
    EXPECT_EQ(fileBytes(doc), bytes);
    EXPECT_EQ(listed(server, "/alice/contacts/"), 1u);
    EXPECT_EQ(listed(server, "/alice/"), 1u);
    EXPECT_FALSE(std::filesystem::exists(state));
}

TEST_F(SyncScenarioTest, PasswordsComeFromAFileOrTheEnvironmentAndFailuresSayWhere) {
    writeBytes(dir.file("users"), "alice:secret\n");
    writeBytes(dir.file("wrong"), "guess\n");
    writeBytes(dir.file("right"), "secret\n");
    writeBytes(dir.file("readable"), "secret\r\n");
    writeBytes(dir.file("writable"), "secret\n");
    for (const auto& [file, mode] :
         {std::pair("wrong", 0600), {"right", 0600}, {"readable", 0644}, {"writable", 0620}})
        ASSERT_EQ(chmod(dir.file(file).c_str(), mode), 0);
    RadicaleServer server(dir.path().string(), dir.file("users"));
    const std::vector<std::string> sync = {"sync", doc, "--url", server.url(), "--user", "alice"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = sync;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    struct Row {
        const char* label;
        std::vector<std::string> args;
        const char* environment;  // QUILLMATE_PASSWORD, nullptr for none
        int code;
        std::string err;
    };
    const Row rows[] = {
        {"no address", {"sync", doc}, nullptr, 2, "quillmate-cli: --url is required\n"},
        {"not http",
         {"sync", doc, "--url", "ftp://127.0.0.1/"},
         nullptr,
         2,
         "quillmate-cli: --url wants an http or https address, not \"ftp://127.0.0.1/\"\n"},
        {"wrong password", with({"--password-file", dir.file("wrong")}), nullptr, 1,
         "quillmate-cli: " + server.url() +
             ": the server refused the user name or password (401)\n"},
        {"no password at all", sync, nullptr, 1,
         "quillmate-cli: " + server.url() +
             ": the server wants a password and none was given: use --password-file FILE, set "
             "QUILLMATE_PASSWORD, or save it for this address and user in the window's account "
             "settings\n"},
        {"no password file", with({"--password-file", dir.file("none")}), nullptr, 1,
         "quillmate-cli: " + dir.file("none") + ":"},
        {"password in the address",
         {"sync", doc, "--url", "http://alice:secret@127.0.0.1:1/"},
         nullptr,
         2,
         "quillmate-cli: --url must not hold a user name or password: give them with --user and "
         "--password-file FILE or QUILLMATE_PASSWORD\n"},
        {"password from the environment", sync, "secret", 0, ""},
        {"the environment's line break", sync, "secret\r\n", 0, ""},
        {"a file others may read", with({"--password-file", dir.file("readable")}), nullptr, 0,
         "quillmate-cli: " + dir.file("readable") +
             ": others may read this password file (mode 0644): chmod 600 keeps it to you\n"},
        {"a file others may change", with({"--password-file", dir.file("writable")}), "secret", 1,
         "quillmate-cli: " + dir.file("writable") +
             ": others may change this password file (mode 0620): make it yours alone with "
             "chmod 600\n"},
        {"password from a file", with({"--password-file", dir.file("right")}), "guess", 0, ""},
        {"collection gone", with({"--addressbook", server.url() + "alice/gone/"}), "secret", 1,
         "quillmate-cli: " + server.url() +
             "alice/gone/: not found on the server; the collection may be gone (404)\n"},
    };
    for (const Row& row : rows) {
        const EnvGuard password("QUILLMATE_PASSWORD", row.environment);
        const CliRun result = runCliCaptured(row.args);
        EXPECT_EQ(result.code, row.code) << row.label << ": " << result.err;
        EXPECT_EQ(result.err.substr(0, row.err.size()), row.err) << row.label;
        // A password in the address is shown nowhere, and not kept in the state.
        const std::string kept = fileBytes(syncStatePath(doc));
        EXPECT_EQ((result.out + result.err + kept).find("alice:secret@"), std::string::npos)
            << row.label;
        // A refusal is said alone, with no counts of a sync that did nothing.
        if (row.code == 1) {
            EXPECT_EQ(result.out, "") << row.label;
        }
    }
    // The program as shipped hands sync to quillmate-cli-qt with every argument.
    EXPECT_TRUE(runShell(QUILLMATE_CLI_BINARY " sync " + doc + " 2>&1")
                    .output.starts_with("quillmate-cli: --url is required\n"));
    const EnvGuard noPassword("QUILLMATE_PASSWORD", nullptr);
    server.stop();
    const CliRun down = runCliCaptured(sync);
    EXPECT_EQ(down.code, 1);
    EXPECT_NE(down.err.find(": the server cannot be reached: connection refused\n"),
              std::string::npos)
        << down.err;
}

// The server moved to another port: still the same account, so a contact deleted there
// meanwhile goes here too instead of coming back.
TEST_F(SyncScenarioTest, AServerMovedToAnotherPortKeepsWhatWasSynced) {
    auto server = std::make_unique<RadicaleServer>(dir.path().string());
    const auto sync = [&] { return run({"sync", doc, "--url", server->url(), "--user", "alice"}); };
    contactsWithAda(*server);
    ASSERT_EQ(sync().code, 0);
    ASSERT_NE(fileBytes(doc).find("Lovelace"), std::string::npos);
    ASSERT_EQ(phone(*server, "delete /alice/contacts/ada.vcf").code, 0);

    // Started anew while the old one still holds its port, so that the port differs.
    auto moved = std::make_unique<RadicaleServer>(dir.path().string());
    server = std::move(moved);
    const CliRun after = sync();
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(fileBytes(doc).find("Lovelace"), std::string::npos) << after.out;
    EXPECT_EQ(phone(*server, "list /alice/contacts/").output, "");
}

}  // namespace

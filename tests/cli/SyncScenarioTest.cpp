#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "CliFixture.h"
#include "records/RecurrenceRule.h"
#include "support/RadicaleServer.h"
#include "sync/SyncState.h"

// The sync command against a real server, with a second client that is not ours writing to
// the same account, as a phone would.

namespace {

// The lines `phone`, a second client as a phone would be, lists at `path`.
size_t listed(const std::string& phone, const std::string& path) {
    const std::string text = runShell(phone + "list " + path).output;
    return static_cast<size_t>(std::ranges::count(text, '\n'));
}

using SyncScenarioTest = CliFixture;

TEST_F(SyncScenarioTest, ADryRunTellsWhatItWouldDoAndChangesNothing) {
    const std::string state = dir.file("state");
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    RadicaleServer server{dir.path().string()};
    const std::string phone = "/usr/bin/python3 " QUILLMATE_SYNC_PHONE " " + server.url() + " ";
    ASSERT_EQ(runShell(phone + "mkaddressbook /alice/contacts/ Contacts").code, 0);
    writeBytes(dir.file("ada.vcf"),
               "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ada\r\nN:Lovelace;Ada;;;\r\n"
               "FN:Ada Lovelace\r\nEND:VCARD\r\n");
    ASSERT_EQ(runShell(phone + "put /alice/contacts/ada.vcf " + dir.file("ada.vcf")).code, 0);
    ASSERT_EQ(run({"add-person", doc, "--last", "Turing"}).code, 0);
    const std::string bytes = fileBytes(doc);

    const CliRun dry = run({"sync", doc, "--url", server.url(), "--user", "alice", "--dry-run"});
    unsetenv("XDG_STATE_HOME");
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_NE(dry.out.find("dry run: persons: 1 up, 1 down\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("dry run: made calendar \"Quillmate\""), std::string::npos) << dry.out;
    EXPECT_TRUE(dry.out.ends_with("dry run: nothing changed\n")) << dry.out;
    EXPECT_EQ(fileBytes(doc), bytes);
    EXPECT_EQ(listed(phone, "/alice/contacts/"), 1u);
    EXPECT_EQ(listed(phone, "/alice/"), 1u);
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
    setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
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
        if (row.environment)
            setenv("QUILLMATE_PASSWORD", row.environment, 1);
        else
            unsetenv("QUILLMATE_PASSWORD");
        const CliRun result = runCliCaptured(row.args);
        EXPECT_EQ(result.code, row.code) << row.label << ": " << result.err;
        EXPECT_EQ(result.err.substr(0, row.err.size()), row.err) << row.label;
        // A password in the address is shown nowhere, and not kept in the state.
        const std::string state = syncStatePath(doc);
        const std::string kept = std::filesystem::exists(state) ? fileBytes(state) : "";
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
    unsetenv("QUILLMATE_PASSWORD");
    server.stop();
    const CliRun down = runCliCaptured(sync);
    EXPECT_EQ(down.code, 1);
    EXPECT_NE(down.err.find(": the server cannot be reached: connection refused\n"),
              std::string::npos)
        << down.err;
    unsetenv("XDG_STATE_HOME");
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(SyncScenarioTest, ASeriesTravelsAsOneResourceWithItsOverridesBothWays) {
    const TzGuard zone("Europe/Berlin");
    setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
    setenv("QUILLMATE_PASSWORD", "x", 1);
    RadicaleServer server{dir.path().string()};
    const std::string phone = "/usr/bin/python3 " QUILLMATE_SYNC_PHONE " " + server.url() + " ";
    std::string calendar = runShell(phone + "mkcalendar Phone").output;
    calendar = calendar.substr(0, calendar.find('\n'));
    ASSERT_TRUE(calendar.starts_with("http")) << calendar;
    writeBytes(dir.file("standup.ics"),
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\n"
               "UID:standup\r\nDTSTAMP:20261201T100000Z\r\nDTSTART:20261207T090000\r\n"
               "DTEND:20261207T091500\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Standup\r\n"
               "END:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(runShell(phone + "save " + calendar + " " + dir.file("standup.ics")).code, 0);
    const auto sync = [&] {
        const CliRun r =
            run({"sync", doc, "--url", server.url(), "--user", "alice", "--calendar", calendar});
        EXPECT_EQ(r.code, 0) << r.err;
        return r;
    };
    const auto edit = [&](const std::function<void(PimDocument&)>& change) {
        const FixedClock clock{LocalTime{2026, 12, 6, 10, 0, 0, 0}};
        PimDocument document(clock);
        ASSERT_TRUE(loadDocument(document, doc));
        change(document);
        ASSERT_TRUE(saveDocument(document, doc));
    };
    const auto at = [](int day, int hour) { return DateTime::fromFields(2026, 12, day, hour); };
    sync();

    // Here, one occurrence moves to the next day and another goes.
    edit([&](PimDocument& document) {
        ASSERT_EQ(document.appointments().size(), 1u);
        Appointment series = document.appointments().begin()->second;
        Schedule& s = series.schedule.edit();
        s.changed.push_back({at(14, 9), at(15, 10), at(15, 11), "Standup", false, 0});
        s.removed.push_back(at(21, 9));
        document.replace(series);
    });
    sync();
    std::string seen = runShell(phone + "events " + calendar).output;
    EXPECT_EQ(std::tuple(count(seen, "\n--\n"), count(seen, "BEGIN:VEVENT"),
                         count(seen, "RECURRENCE-ID"), count(seen, "EXDATE")),
              std::tuple(1ul, 2ul, 1ul, 1ul))
        << seen;

    // The other way round: a series made here, changed on the phone.
    edit([&](PimDocument& document) {
        Appointment yoga = appointmentAt("Yoga", at(8, 18), at(8, 19));
        yoga.schedule.edit().rule = RecurrenceRule::parse("FREQ=WEEKLY;COUNT=3");
        document.add(yoga);
    });
    sync();
    seen = runShell(phone + "events " + calendar).output;
    const size_t yoga = seen.find("SUMMARY:Yoga");
    ASSERT_NE(yoga, std::string::npos) << seen;
    std::string text = seen.substr(seen.rfind("BEGIN:VCALENDAR", yoga));
    text = text.substr(0, text.find("END:VCALENDAR")) + "END:VCALENDAR\n";
    const std::string uid =
        text.substr(text.find("UID:"), text.find('\n', text.find("UID:")) - text.find("UID:") + 1);
    const std::string berlin = ";TZID=Europe/Berlin:";
    text.insert(text.find("END:VEVENT"), "EXDATE" + berlin + "20261222T180000\n");
    text.insert(text.find("END:VCALENDAR"),
                "BEGIN:VEVENT\n" + uid + "DTSTAMP:20261201T100000Z\nRECURRENCE-ID" + berlin +
                    "20261215T180000\nDTSTART" + berlin + "20261216T070000\nDTEND" + berlin +
                    "20261216T080000\nSUMMARY:Yoga\nEND:VEVENT\n");
    writeBytes(dir.file("yoga.ics"), text);
    ASSERT_EQ(runShell(phone + "save " + calendar + " " + dir.file("yoga.ics")).code, 0) << text;
    sync();
    edit([&](PimDocument& document) {
        ASSERT_EQ(document.appointments().size(), 2u);
        for (const auto& [id, a] : document.appointments()) {
            if (a.Description != "Yoga") continue;
            const Schedule& s = a.schedule.get();
            ASSERT_EQ(s.changed.size(), 1u);
            EXPECT_EQ(std::tuple(s.changed[0].start, s.removed),
                      std::tuple(at(16, 7), std::vector<DateTime>{at(22, 18)}));
        }
    });
    EXPECT_EQ(count(runShell(phone + "events " + calendar).output, "\n--\n"), 2ul);
    unsetenv("QUILLMATE_PASSWORD");
    unsetenv("XDG_STATE_HOME");
}

// The server moved to another port: still the same account, so a contact deleted there
// meanwhile goes here too instead of coming back.
TEST_F(SyncScenarioTest, AServerMovedToAnotherPortKeepsWhatWasSynced) {
    setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
    auto server = std::make_unique<RadicaleServer>(dir.path().string());
    const auto phone = [&](const std::string& args) {
        return runShell("/usr/bin/python3 " QUILLMATE_SYNC_PHONE " " + server->url() + " " + args);
    };
    const auto sync = [&] { return run({"sync", doc, "--url", server->url(), "--user", "alice"}); };
    ASSERT_EQ(phone("mkaddressbook /alice/contacts/ Contacts").code, 0);
    writeBytes(dir.file("ada.vcf"),
               "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ada\r\nN:Lovelace;Ada;;;\r\n"
               "FN:Ada Lovelace\r\nEND:VCARD\r\n");
    ASSERT_EQ(phone("put /alice/contacts/ada.vcf " + dir.file("ada.vcf")).code, 0);
    ASSERT_EQ(sync().code, 0);
    ASSERT_NE(fileBytes(doc).find("Lovelace"), std::string::npos);
    ASSERT_EQ(phone("delete /alice/contacts/ada.vcf").code, 0);

    // Started anew while the old one still holds its port, so that the port differs.
    auto moved = std::make_unique<RadicaleServer>(dir.path().string());
    server = std::move(moved);
    const CliRun after = sync();
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(fileBytes(doc).find("Lovelace"), std::string::npos) << after.out;
    EXPECT_EQ(phone("list /alice/contacts/").output, "");
    unsetenv("XDG_STATE_HOME");
}

}  // namespace

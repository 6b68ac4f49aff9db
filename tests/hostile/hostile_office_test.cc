// Planted links, FIFOs and crafted work files in an office that every user can write, met by the
// real programs: nothing outside the office changes (a canary directory beside it, listed with
// every byte before and after), no run blocks (each under a timeout that kills it), and the user
// is told what was refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/console/handover_file.h"
#include "core/records/replacement_journal.h"
#include "tests/support/shell_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKilledByTimeout = 137;
// The verification list saved to a file, as a nightly script would.
constexpr const char* kListKeys = "S{ENTER}LIST.TXT{ENTER}N{ENTER}N{ENTER}N{ENTER}x{ENTER}";

std::string bin(const std::string& program) {
  return std::string(BUILD_BIN_DIR) + "/" + program;
}

// Every entry below root, without following links: name, type, mode, and the bytes of a file
// or the target of a link.
std::string listing(const fs::path& root) {
  std::string text;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st;
    ::lstat(e.path().c_str(), &st);
    text += e.path().string() + " " + std::to_string(st.st_mode) + " ";
    if (S_ISLNK(st.st_mode)) text += fs::read_symlink(e.path()).string();
    if (S_ISREG(st.st_mode)) text += testsupport::slurp(e.path());
    text += "\n";
  }
  return text;
}

class HostileOffice : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(
        testsupport::runShell(bin("qkseed") + " --quiet --demo --out " + office(), dir_).status, 0);
    fs::create_directories(canary("docs"));
    createFile("canary/docs/letter.txt", "a letter of the user's own\n");
    createFile("canary/.bashrc", "alias ll='ls -l'\n");
    before_ = listing(path("canary"));
  }
  void TearDown() override {
    EXPECT_EQ(listing(path("canary")), before_) << "something outside the office changed";
    TempDirTest::TearDown();
  }

  std::string office(const std::string& name = "") const { return path("office/" + name); }
  std::string canary(const std::string& name = "") const { return path("canary/" + name); }

  // Runs a program of the office headless with keys, killed when it takes over 30 s.
  testsupport::ShellOutcome run(const std::string& program, const std::string& keys,
                                const std::string& options = "") {
    createFile("keys", keys);
    const testsupport::ShellOutcome r =
        testsupport::runShell("timeout -s KILL 30 " + bin(program) + " --data " + office() +
                                  " --headless --keys " + path("keys") + " --no-chain " + options,
                              dir_);
    EXPECT_NE(r.status, kKilledByTimeout) << program << " blocked";
    return r;
  }
  testsupport::ShellOutcome qkcheck() {
    return testsupport::runShell("timeout -s KILL 30 " + bin("qkcheck") + " --quiet " + office(),
                                 dir_);
  }
  // The nightly report's key script, saving to WIPNIGHT.TXT.
  testsupport::ShellOutcome nightly() {
    return run("QXWIPD", testsupport::slurp(std::string(SOURCE_DIR) + "/docs/nightly-wip.keys"));
  }
  void journal(const std::string& text) {
    fs::create_directory(office("qkreorg.wrk"));
    createFile("office/qkreorg.wrk/journal.txt", text);
  }

  std::string before_;
};

// A link planted as the work folder: the escape at the first question, and every start before
// it, leave the folder it points at; it is set aside, not followed.
TEST_F(HostileOffice, AWorkFolderLinkIsNeverFollowed) {
  fs::create_directory_symlink(canary("docs"), office("qkreorg.wrk"));
  const auto r = run("QXREORG", "{ESC}");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("qkreorg.wrk refused (" + office("qkreorg.wrk") + ": not a folder)"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::is_symlink(office("qkreorg.refused")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(office("qkreorg.wrk"))));
}

// Journals naming what a reorganization never writes: refused and set aside at the next start
// of any program, which then goes on; qkcheck reports what was set aside and why.
TEST_F(HostileOffice, AJournalNamingAnythingElseIsRefusedAndTheOfficeGoesOn) {
  const struct {
    const char* name;
    std::string text;
    const char* why;
  } cases[] = {
      {"a file outside", "planted.dta\t../canary/.bashrc\tF\n", "a file put in place of another"},
      {"a name of its own", "x.dta\tx.dta\tF\n", "not a file of the suite: x.dta"},
      {"a path up", "../canary/.bashrc\t../canary/.bashrc\tF\n", "not a file of the suite"},
      {"a folder outside", "rejects\t../canary/docs\tD\n", "not a reject folder of the suite"},
      {"not a journal", "garbage", "last line not ended"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    createFile("office/planted.dta", "planted");
    journal(c.text);
    createFile("office/qkreorg.wrk/planted.dta", "planted");
    const auto r = run("qxverwrt", kListKeys);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(office("qkreorg.wrk")));
    EXPECT_NE(testsupport::slurp(office("qkreorg.refused.txt")).find(c.why), std::string::npos);
    const auto check = qkcheck();
    EXPECT_NE(check.out.find("qkreorg.wrk refused ("), std::string::npos) << check.out;
  }
}

// A FIFO as the journal and a link as a work file: nothing blocks, nothing is carried out.
TEST_F(HostileOffice, AJournalThatIsAFifoOrNamesALinkIsRefusedWithoutWaiting) {
  fs::create_directory(office("qkreorg.wrk"));
  ASSERT_EQ(::mkfifo(office("qkreorg.wrk/journal.txt").c_str(), 0666), 0);
  auto r = run("qxverwrt", kListKeys);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("journal.txt: not a regular file"), std::string::npos) << r.err;

  const std::string fees = testsupport::slurp(office("qkfee.dta"));
  journal("qkfee.dta\tqkfee.dta\tF\n");
  fs::create_symlink(canary(".bashrc"), office("qkreorg.wrk/qkfee.dta"));
  r = run("qxverwrt", kListKeys);
  EXPECT_NE(r.err.find("qkfee.dta: not a regular file"), std::string::npos) << r.err;
  EXPECT_EQ(testsupport::slurp(office("qkfee.dta")), fees);
}

// qkcheck tells a pending replacement first, and that the next start completes it; that start
// does, and a stopped run's folder without a journal is removed by the next start of any program.
TEST_F(HostileOffice, APendingReplacementIsToldFirstAndCompletedByAnyProgram) {
  journal("qkfee.dta\tqkfee.dta\tF\n");
  fs::copy_file(office("qkfee.dta"), office("qkreorg.wrk/qkfee.dta"));
  auto check = qkcheck();
  EXPECT_EQ(check.out.rfind(office("qkreorg.wrk") + ": a reorganization stopped while it put its "
                                                    "1 new files in place; the next start of any "
                                                    "program completes the replacement\n",
                            0),
            0u)
      << check.out;
  EXPECT_EQ(run("qxverwrt", kListKeys).status, 0);
  EXPECT_FALSE(fs::exists(office("qkreorg.wrk")));
  check = qkcheck();
  EXPECT_EQ(check.status, 0) << check.out;

  // A line whose work file is already in place (a stop after its rename) is passed over; the
  // start neither stops nor waits for a file that cannot come.
  journal("qkfee.dta\tqkfee.dta\tF\nqkexp.dta\tqkexp.dta\tF\n");
  fs::copy_file(office("qkexp.dta"), office("qkreorg.wrk/qkexp.dta"));
  const auto r = run("qxverwrt", kListKeys);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(office("qkreorg.wrk")));

  fs::create_directories(office("qkreorg.wrk/rejects"));
  createFile("office/qkreorg.wrk/qksort01.1", std::string(4096, 'x'));
  EXPECT_NE(qkcheck().out.find("the work folder of a stopped reorganization"), std::string::npos);
  EXPECT_EQ(run("qxverwrt", kListKeys).status, 0);
  EXPECT_FALSE(fs::exists(office("qkreorg.wrk")));
}

// A link planted as the reject folder: the folder a commit puts there lands in a real folder of
// the office, the link is gone and what it pointed at is untouched.
TEST_F(HostileOffice, ARejectFolderLinkIsReplacedNotFollowed) {
  fs::create_directory_symlink(canary("docs"), office("qkreject"));
  fs::create_directories(office("qkreorg.wrk/rejects"));
  createFile("office/qkreorg.wrk/rejects/rejected.txt", "qkfee.dta 7 damaged\n");
  records::ReplacementJournal journal(office("qkreorg.wrk"), office());
  journal.stage(office("qkreorg.wrk/rejects"), office("qkreject/20270104-120000"), true);
  journal.commit();
  EXPECT_FALSE(fs::is_symlink(office("qkreject")));
  EXPECT_EQ(testsupport::slurp(office("qkreject/20270104-120000/rejected.txt")),
            "qkfee.dta 7 damaged\n");

  // The archive purge's copy of a record past the archive's count, with the link planted again.
  fs::remove_all(office("qkreject"));
  fs::create_directory_symlink(canary("docs"), office("qkreject"));
  const std::string archive = testsupport::slurp(office("qkfarch.dta"));
  createFile("office/qkfarch.dta", archive + archive.substr(77, 77));
  const auto r = run("QXBUDPUR",
                     "F{ENTER}N{ENTER}N{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
                     "{ENTER}{ENTER}{ENTER}Y{ENTER}OK{ENTER}OK{ENTER}",
                     "--option 2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::is_symlink(office("qkreject")));
  EXPECT_FALSE(fs::is_empty(office("qkreject")));
}

// An empty or zero-filled name key in an office with clients is a finding of qkcheck.
TEST_F(HostileOffice, QkcheckReportsAnEmptyOrZeroFilledNameKey) {
  const auto size = fs::file_size(office("qkname.key"));
  for (const std::string& bytes : {std::string(), std::string(size, '\0')}) {
    SCOPED_TRACE(bytes.size());
    createFile("office/qkname.key", bytes);
    const auto r = qkcheck();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(bytes.empty() ? "qkname.key: empty, but qkclient.dta has "
                                       : "qkname.key: zero-filled, but qkclient.dta has "),
              std::string::npos)
        << r.out;
  }
}

// Links planted under names the programs create: none is written through, the user is told.
TEST_F(HostileOffice, LinksUnderTheNamesTheSuiteCreatesAreNotWrittenThrough) {
  fs::create_symlink(canary(".bashrc"), office("WIPNIGHT.TXT"));
  fs::create_symlink(canary("made-by-the-suite"), office("QXSTAT01.LCK"));
  auto r = nightly();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("WIPNIGHT.TXT: a link, which is never followed"), std::string::npos)
      << r.err;

  const struct {
    const char* program;
    const char* name;
  } stations[] = {{"QXFEE", "qkfver01.dta"}, {"QXEXP", "qkever01.dta"}};
  for (const auto& c : stations) {
    SCOPED_TRACE(c.name);
    fs::create_symlink(canary("docs/letter.txt"), office(c.name));
    r = run(c.program, "{ESC}");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("error 70: permission denied: " + office(c.name)), std::string::npos)
        << r.err;
    fs::remove(office(c.name));
  }

  // The hand-over file's rewrite: a link planted under its work name is removed, not written.
  fs::create_symlink(canary(".bashrc"), office("handover.txt.new"));
  console::writeHandoverFile(office("handover.txt"), "1 dataPath = x\n");
  EXPECT_EQ(testsupport::slurp(office("handover.txt")), "1 dataPath = x\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(office("handover.txt.new"))));
}

// FIFOs under the names of a report and of a verification list: the report and qkcheck end
// with the reason instead of waiting for a writer or a reader that never comes.
TEST_F(HostileOffice, FifosAreRefusedBeforeAnythingWaitsOnThem) {
  ASSERT_EQ(::mkfifo(office("WIPNIGHT.TXT").c_str(), 0666), 0);
  auto r = nightly();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("WIPNIGHT.TXT: not a regular file"), std::string::npos) << r.err;

  ASSERT_EQ(::mkfifo(office("qkfver01.dta").c_str(), 0666), 0);
  r = qkcheck();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;

  // qkdump reads the counts of a fee file from the client key: a FIFO there is not waited on.
  fs::remove(office("qkclient.key"));
  ASSERT_EQ(::mkfifo(office("qkclient.key").c_str(), 0666), 0);
  r = testsupport::runShell(
      "timeout -s KILL 30 " + bin("qkdump") + " --quiet " + office("qkfee.dta"), dir_);
  EXPECT_NE(r.status, kKilledByTimeout);
  EXPECT_EQ(r.status, 0) << r.err;
}

// A report file that cannot be written ends a headless run with the reason (status 1); the next
// answer of the script is never taken as a file name.
TEST_F(HostileOffice, AHeadlessReportThatCannotBeWrittenEndsWithTheReason) {
  fs::create_directory(office("WIPNIGHT.TXT"));
  const std::string fees = testsupport::slurp(office("qkfee.dta"));
  const struct {
    const char* name;
    std::string why;
  } cases[] = {
      {"WIPNIGHT.TXT", "report file " + office("WIPNIGHT.TXT") + ": Is a directory"},
      {"QKFEE.DTA", "report file " + office("qkfee.dta") + ": a file of the suite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string keys = testsupport::slurp(std::string(SOURCE_DIR) + "/docs/nightly-wip.keys");
    keys.replace(keys.find("WIPNIGHT.TXT"), 12, c.name);
    const auto r = run("QXWIPD", keys);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    for (const char* answer : {"Y", "N"}) EXPECT_FALSE(fs::exists(office(answer)));
  }
  EXPECT_EQ(testsupport::slurp(office("qkfee.dta")), fees);
}

// A pending redo log whose write names a file outside the office: the cost entry's start (with
// the office's hand-over, the journal on) writes nothing, sets the log aside with the reason and
// says so; qkcheck reports it.
TEST_F(HostileOffice, ARedoLogNamingAFileOutsideIsSetAsideUnwritten) {
  const auto record = [](const std::string& text) {
    return (text + std::string(499, ' ')).substr(0, 499);
  };
  createFile("office/qxglredo.dta",
             record("P       1") + record("D../sec-x.txt          1   10" + std::string(10, 'X')));
  createFile("keys", "");
  const auto r = testsupport::runShell("timeout -s KILL 30 " + bin("QXEXP") + " --handover " +
                                           office("handover.txt") + " --headless --no-chain " +
                                           "--keys " + path("keys"),
                                       dir_);
  EXPECT_EQ(r.status, 3) << r.err;  // at its first screen, the script run out
  EXPECT_NE(r.err.find("qxglredo.dta refused (names D:../sec-x.txt, not a file of its own)"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(path("sec-x.txt")));
  EXPECT_FALSE(fs::exists(office("qxglredo.dta")));
  EXPECT_TRUE(fs::exists(office("qxglredo.refused")));
  EXPECT_NE(qkcheck().out.find("qxglredo.dta refused ("), std::string::npos);
}

// A group-shared office (set-gid directory 2775, files 664 of the office's group) used by two
// users whose umask is 022: what one user's reorganization replaces and creates keeps the
// office's group and mode, and the other user's fee entry opens every file it needs.
TEST_F(HostileOffice, AGroupSharedOfficeStaysWritableForEveryUserOfIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make the two users";
  const std::string setup =
      "(getent group qxoffice || groupadd qxoffice) && "
      "for u in qxclerk1 qxclerk2; do id $u || useradd -M -N -g qxoffice $u || exit 1; done";
  ASSERT_EQ(testsupport::runShell("(" + setup + ") >/dev/null 2>&1", dir_).status, 0);
  ASSERT_EQ(testsupport::runShell("chmod 755 " + dir_ + " && chgrp -R qxoffice " + office() +
                                      " && chmod 2775 " + office() + " && chmod 664 " + office("*"),
                                  dir_)
                .status,
            0);
  const auto as = [&](const std::string& user, const std::string& program,
                      const std::string& keys) {
    createFile("keys-" + user, keys);
    return testsupport::runShell("umask 022 && timeout -s KILL 60 setpriv --reuid=" + user +
                                     " --regid=qxoffice --init-groups " + bin(program) +
                                     " --data " + office() + " --headless --no-chain --keys " +
                                     path("keys-" + user),
                                 dir_);
  };
  const struct group* office = ::getgrnam("qxoffice");
  ASSERT_NE(office, nullptr);
  const gid_t officeGroup = office->gr_gid;
  auto r = as("qxclerk1", "QXREORG", "N{ENTER}Y{ENTER}OK{ENTER}");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& e : fs::directory_iterator(this->office())) {
    struct stat st;
    ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
    SCOPED_TRACE(e.path().string());
    EXPECT_EQ(st.st_gid, officeGroup);
    EXPECT_EQ(st.st_mode & 0777, S_ISDIR(st.st_mode) ? 0775u : 0664u);
  }
  // Every file opened, the fee entry waits at its first screen for more keys (status 3).
  r = as("qxclerk2", "QXFEE", "");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
}

}  // namespace

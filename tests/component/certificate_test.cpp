// Trust in a server certificate that does not verify: the question goes to
// the provider's user interface, and its answer decides.

#include <dirent.h>
#include <gtest/gtest.h>

#include "svn_sandbox.h"
#include "svnserve_fixture.h"
#include "test_sinks.h"

namespace harbrook::component::testing {
namespace {

// A TLS server with a self-signed certificate; it answers no Subversion
// request, but the certificate is checked before any request is made.
constexpr char kServerScript[] = R"(
import http.server, ssl, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        self.send_response(404)
        self.send_header("Content-Length", "0")
        self.end_headers()
    do_GET = do_OPTIONS = do_PROPFIND = do_POST = do_REPORT = answer
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[2], sys.argv[3])
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
)";

// Fixture that runs the Python TLS server on a free loopback port with a freshly made self-signed
// certificate whose common name is harbrook-test, and kills it after each test.
class CertificateTrust : public SvnSandbox {
  protected:
    void SetUp() override {
        SvnSandbox::SetUp();
        // GTEST_SKIP in SetUp skips the test body when either tool is missing.
        if (platform::FindProgram("openssl", "").empty() ||
            platform::FindProgram("python3", "").empty()) {
            GTEST_SKIP() << "openssl and python3 are needed for a TLS server";
        }
        const std::string cert = Root() + "/cert.pem";
        const std::string key = Root() + "/key.pem";
        // -nodes leaves the key unencrypted so the server loads it without a passphrase; -subj
        // keeps openssl from asking for the subject.
        const RunResult made =
            RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                        "-out", cert, "-days", "2", "-subj", "/CN=harbrook-test"});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        WriteFile(Root() + "/server.py", kServerScript);
        port_ = FreeLoopbackPort();
        // All three streams are null, so nothing the server prints needs reading.
        platform::ProcessOptions options;
        options.stdinMode = platform::StreamMode::Null;
        options.stdoutMode = platform::StreamMode::Null;
        options.stderrMode = platform::StreamMode::Null;
        server_ = platform::Process::StartArgv(
            {"python3", Root() + "/server.py", std::to_string(port_), cert, key}, options);
        ASSERT_TRUE(server_);
        // Tests start only once the port accepts connections.
        ASSERT_TRUE(WaitUntilListening(*server_, port_));
    }
    void TearDown() override {
        // server_ stays empty when SetUp skipped or failed before starting it, hence the check.
        if (server_) {
            server_->Kill(SIGKILL);
            server_->Wait(10000);
        }
    }

    // What probing the server answered, with the user interface answering `trust`.
    std::string Probe(ScriptedPromptUi* ui, bool noCache = false) {
        // Each probe uses a new client with a new auth context (UseAuth(0)), so trust accepted in
        // an earlier probe can only carry over through what is stored on disk. The server answers
        // 404 to everything, so the probe fails either way; the failure description shows whether
        // it got past the certificate.
        auto client = MakeClient();
        client->SetOption(client::kOptionInteractive, true);
        client->SetOption(client::kOptionNoCredentialCache, noCache);
        auto prompt = Create<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass);
        prompt->SetUi(ui);
        prompt->Bind(client->UseAuth(0));
        std::string description;
        FailureOf(
            [&] { client->Probe("https://127.0.0.1:" + std::to_string(port_) + "/repo", "HEAD"); },
            &description);
        return description;
    }

    // True when the folder has any entry not starting with '.', which skips "." and "..".
    bool TrustStored() {
        const std::string folder = Home() + "/.subversion/auth/svn.ssl.server";
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr) return false;
        bool found = false;
        while (dirent* entry = readdir(dir)) found = found || entry->d_name[0] != '.';
        closedir(dir);
        return found;
    }

    int port_ = 0;
    std::optional<platform::Process> server_;
};

// No trust answer is scripted, so the certificate is rejected. The question comes exactly once,
// with the certificate's common name as host, and maySave is true because the cache is on.
TEST_F(CertificateTrust, ARejectedCertificateEndsTheCall) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    const std::string failure = Probe(ui.Get());
    ASSERT_EQ(ui->trustQuestions.size(), 1u);
    EXPECT_EQ(ui->trustQuestions[0].host, "harbrook-test");
    EXPECT_NE(ui->trustQuestions[0].failures.find("not issued by a trusted authority"),
              std::string::npos);
    EXPECT_TRUE(ui->trustQuestions[0].maySave);
    EXPECT_NE(failure.find("certificate verification failed"), std::string::npos) << failure;
    EXPECT_FALSE(TrustStored());
}

// Trust once lets the call go past the certificate, yet nothing is written to disk.
TEST_F(CertificateTrust, TrustedOnceTheCallGoesOnWithoutStoringIt) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->trustAnswer = client::kTrustOnce;
    const std::string failure = Probe(ui.Get());
    EXPECT_EQ(ui->trustQuestions.size(), 1u);
    // The server is no repository: the call fails, but past the certificate.
    EXPECT_EQ(failure.find("certificate verification failed"), std::string::npos) << failure;
    EXPECT_FALSE(TrustStored());
}

// With the cache off, maySave is false and nothing is stored even for an always answer. With it
// on, the trust is stored, and the third probe, on a new context and UI, asks nothing, relying
// only on the stored entry.
TEST_F(CertificateTrust, TrustedAlwaysIsStoredUnlessTheCacheIsOff) {
    auto off = platform::MakeComObject<ScriptedPromptUi>();
    off->trustAnswer = client::kTrustAlways;
    Probe(off.Get(), true);
    ASSERT_EQ(off->trustQuestions.size(), 1u);
    EXPECT_FALSE(off->trustQuestions[0].maySave);
    EXPECT_FALSE(TrustStored());

    auto on = platform::MakeComObject<ScriptedPromptUi>();
    on->trustAnswer = client::kTrustAlways;
    Probe(on.Get());
    ASSERT_EQ(on->trustQuestions.size(), 1u);
    EXPECT_TRUE(TrustStored());
    // Stored trust is not asked for again.
    auto later = platform::MakeComObject<ScriptedPromptUi>();
    Probe(later.Get());
    EXPECT_TRUE(later->trustQuestions.empty());
}

}  // namespace
}  // namespace harbrook::component::testing

/*
 * Starts headless Chromium on a fresh profile, drives it over two pipes and fills a PageRendering
 * with what it learns of one page. renderPage runs startBrowser, drive and stopBrowser in turn on
 * one BrowserSession, which carries the process, the pipe ends, the unread bytes and the reason of
 * a failure. drive sends its commands one at a time through call, which reads until the matching
 * answer comes and hands the events met on the way to noteEvent. Events are therefore noted only
 * while call or waitForLoad is reading. The event domains must be enabled before the navigation,
 * and the print layout comes after the screen results are taken.
 */
#include "tests/support/headless_browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

using Json = nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// Each call and the wait for the load get this much time of their own, so a whole rendering may
// take longer.
constexpr auto answerTimeout = std::chrono::seconds(45);

// The browser's end of the protocol: it reads commands on descriptor 3 and writes
// answers and events on descriptor 4, each message ended by a zero byte.
struct BrowserSession {
    // Zero or less means that there is no child to wait for; stopBrowser then only closes the
    // pipes.
    pid_t pid = -1;
    int commands = -1;
    int answers = -1;
    std::string pending;  // bytes read past the last whole message
    // Raised before each command, so the first id is 1 and 0 is free to mean a message without an
    // id.
    int lastId = 0;
    // Empty until drive has attached to the page's target; from then on call adds it to the
    // commands meant for the page.
    std::string sessionId;
    bool loaded = false;
    std::string failure;
    // Not owned. It must be set before drive runs, since noteEvent and measure write through it.
    PageRendering* rendering = nullptr;
};

// Collects six bits per character and gives out a byte as soon as eight are there. "TWFu" starts
// with 19 and 22, which make 1238 in 12 bits; shifted right by the 4 bits left over, that is 77,
// the letter M.
std::string base64Decoded(const std::string& text) {
    std::string out;
    int bits = 0;
    std::uint32_t buffer = 0;
    for (char c : text) {
        int value = c >= 'A' && c <= 'Z'   ? c - 'A'
                    : c >= 'a' && c <= 'z' ? c - 'a' + 26
                    : c >= '0' && c <= '9' ? c - '0' + 52
                    : c == '+'             ? 62
                    : c == '/'             ? 63
                                           : -1;
        if (value < 0) {
            continue;  // padding
        }
        // Bits already given out stay in the buffer and drift off its top; that does no harm, as
        // the type is unsigned and the mask below keeps only the newest whole byte.
        buffer = buffer << 6 | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// The /Count of the PDF's page tree, which Chromium writes as one uncompressed object.
int pdfPageCount(const std::string& pdf) {
    // The search for the count starts at the page tree, so that a /Count of an earlier object is
    // not taken. The number begins 7 characters on, past "/Count ", and atoi stops at the first
    // character that is no digit. A PDF without either text gives 0.
    std::size_t tree = pdf.find("/Type /Pages");
    std::size_t count = tree == std::string::npos ? tree : pdf.find("/Count ", tree);
    return count == std::string::npos ? 0 : std::atoi(pdf.c_str() + count + 7);
}

// True means only that the fork succeeded. When the program cannot be executed the child exits,
// its pipe ends close, and the first call reports the failure.
bool startBrowser(BrowserSession& session, const std::string& profile) {
    int toBrowser[2];
    int fromBrowser[2];
    // Close-on-exec keeps the parent's ends out of the browser. If it held the writing end of its
    // own command pipe, it would not see the end of its input when stopBrowser closes ours.
    if (pipe2(toBrowser, O_CLOEXEC) != 0 || pipe2(fromBrowser, O_CLOEXEC) != 0) {
        session.failure = "no pipe for the browser";
        return false;
    }
    std::vector<std::string> arguments = {chromiumProgram(),
                                          "--headless",
                                          "--disable-gpu",
                                          "--disable-quic",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--hide-scrollbars",
                                          "--remote-debugging-pipe",
                                          "--user-data-dir=" + profile};
    // The browser's sandbox refuses to run as root; elsewhere it keeps its sandbox.
    if (geteuid() == 0) {
        arguments.emplace_back("--no-sandbox");
    }
    arguments.emplace_back("about:blank");
    // The pointers lead into the strings of arguments, so the list must be complete before they
    // are taken; a later addition could move the strings. The same holds for environment and envp
    // below.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // Whatever the browser keeps goes to the profile, not to the user's home.
    std::vector<std::string> environment = {"HOME=" + profile, "XDG_CONFIG_HOME=" + profile,
                                            "XDG_CACHE_HOME=" + profile};
    // The browser gets these variables only when they are set here, and nothing else of the test's
    // environment.
    for (const char* kept : {"PATH", "LANG", "TMPDIR"}) {
        if (const char* value = std::getenv(kept)) {
            environment.push_back(std::string(kept) + "=" + value);
        }
    }
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    session.pid = fork();
    if (session.pid < 0) {
        session.failure = "fork failed";
        return false;
    }
    if (session.pid == 0) {
        // A process group of its own, so that a browser that hangs goes with its helpers.
        setpgid(0, 0);
        // Out of the way of 3 and 4 first, which the pipes themselves may be.
        int commandEnd = fcntl(toBrowser[0], F_DUPFD, 10);
        int answerEnd = fcntl(fromBrowser[1], F_DUPFD, 10);
        dup2(commandEnd, 3);
        dup2(answerEnd, 4);
        int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, 0);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execve(argv[0], argv.data(), envp.data());
        // _exit skips the exit handlers and the flushing of stdio buffers, which the child holds
        // as copies of the test's own.
        _exit(127);
    }
    // Set on both sides of the fork, so that the group exists whichever process runs first and the
    // kill of the group in stopBrowser finds it.
    setpgid(session.pid, session.pid);
    // The parent must let go of the browser's ends: while it held the writing end of the answers,
    // read would not report the end when the browser dies.
    close(toBrowser[0]);
    close(fromBrowser[1]);
    session.commands = toBrowser[1];
    session.answers = fromBrowser[0];
    return true;
}

// Closes the pipes first, which ends the browser's input, then looks every 20 ms for up to 10
// seconds whether it has exited. After that the whole process group is killed, and the second
// waitpid collects the child so that no zombie stays.
void stopBrowser(BrowserSession& session) {
    if (session.commands >= 0) {
        close(session.commands);
        session.commands = -1;
    }
    if (session.answers >= 0) {
        close(session.answers);
        session.answers = -1;
    }
    if (session.pid <= 0) {
        return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(session.pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(-session.pid, SIGKILL);
            waitpid(session.pid, &status, 0);
            break;
        }
        usleep(20000);
    }
    session.pid = -1;
}

// Sorts an event into the rendering by its method; a message with another method, or with none, is
// passed over.
void noteEvent(BrowserSession& session, const Json& message) {
    const std::string method = message.value("method", "");
    const Json& params = message.contains("params") ? message["params"] : Json::object();
    PageRendering& rendering = *session.rendering;
    if (method == "Page.loadEventFired") {
        session.loaded = true;
    } else if (method == "Network.requestWillBeSent") {
        rendering.requests.push_back(params["request"].value("url", ""));
    } else if (method == "Network.loadingFailed") {
        rendering.problems.push_back("load failed: " + params.value("errorText", ""));
    } else if (method == "Log.entryAdded") {
        const Json& entry = params["entry"];
        if (entry.value("level", "") == "error" || entry.value("level", "") == "warning") {
            rendering.problems.push_back(entry.value("level", "") + ": " + entry.value("text", "") +
                                         " " + entry.value("url", ""));
        }
    } else if (method == "Runtime.exceptionThrown") {
        rendering.problems.push_back("script error: " + params.dump());
    } else if (method == "Runtime.consoleAPICalled") {
        std::string type = params.value("type", "");
        if (type == "error" || type == "warning" || type == "assert") {
            rendering.problems.push_back("console " + type + ": " + params["args"].dump());
        }
    }
}

// Reads the next whole message, waiting until the deadline.
bool nextMessage(BrowserSession& session, Json& message, Clock::time_point deadline) {
    // Bytes already read are looked at before the clock, so a whole message in pending is
    // delivered even past the deadline. One read may bring several messages or only a piece of a
    // long one, such as a screenshot.
    for (;;) {
        std::size_t end = session.pending.find('\0');
        if (end != std::string::npos) {
            message = Json::parse(session.pending.substr(0, end), nullptr, false);
            session.pending.erase(0, end + 1);
            return !message.is_discarded();
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            session.failure = "the browser did not answer in time";
            return false;
        }
        pollfd ready{session.answers, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            // A timeout or an interrupted poll goes round again, and the check of the time left
            // decides whether to give up.
            continue;
        }
        char buffer[65536];
        ssize_t count = read(session.answers, buffer, sizeof buffer);
        if (count <= 0) {
            session.failure = "the browser ended";
            return false;
        }
        session.pending.append(buffer, static_cast<std::size_t>(count));
    }
}

// Sends a command and waits for its answer, noting the events that come before it.
bool call(BrowserSession& session, const std::string& method, const Json& params, Json& result,
          bool toPage = true) {
    // toPage is false for the commands to the browser itself, which must go without the page's
    // session id.
    Json command = {{"id", ++session.lastId}, {"method", method}, {"params", params}};
    if (toPage && !session.sessionId.empty()) {
        command["sessionId"] = session.sessionId;
    }
    std::string text = command.dump();
    text += '\0';
    // A pipe may take only part of a long command, so writing goes on from where the last write
    // stopped.
    for (std::size_t done = 0; done < text.size();) {
        ssize_t count = write(session.commands, text.data() + done, text.size() - done);
        if (count <= 0) {
            session.failure = "the browser took no command";
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    const auto deadline = Clock::now() + answerTimeout;
    Json message;
    while (nextMessage(session, message, deadline)) {
        // An event has no id and counts as 0, which is never lastId.
        if (message.value("id", 0) == session.lastId) {
            if (message.contains("error")) {
                session.failure = method + " failed: " + message["error"].dump();
                return false;
            }
            result = message.value("result", Json::object());
            return true;
        }
        noteEvent(session, message);
    }
    return false;
}

bool waitForLoad(BrowserSession& session) {
    const auto deadline = Clock::now() + answerTimeout;
    Json message;
    // The load event may already have come while call waited for the answer to Page.navigate; then
    // there is nothing to read.
    while (!session.loaded) {
        if (!nextMessage(session, message, deadline)) {
            return false;
        }
        noteEvent(session, message);
    }
    return true;
}

bool setWindow(BrowserSession& session, int width, int height) {
    Json ignored;
    return call(session, "Emulation.setDeviceMetricsOverride",
                {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}},
                ignored);
}

// The boxes of the selectors and the sizes of the document, measured in the page.
bool measure(BrowserSession& session, const std::vector<std::string>& selectors) {
    // The selectors go in as a JSON array, which is also a JavaScript literal with its quotation
    // marks escaped. A text counts as clipped when it passes the SVG's edge by more than half a
    // pixel, and two overlap when they share more than 1 pixel both across and down: boxes from 0
    // to 50 and from 49 to 90 share just 1 and pass.
    std::string expression =
        "(() => {"
        " const boxes = " +
        Json(selectors).dump() +
        ".map(s => {"
        "  const all = document.querySelectorAll(s);"
        "  const r = all.length ? all[0].getBoundingClientRect() : null;"
        "  return r ? {count: all.length, left: r.left + scrollX, top: r.top + scrollY,"
        "   width: r.width, height: r.height} : {count: 0}; });"
        " const clipped = [], overlapping = [];"
        " for (const svg of document.querySelectorAll('svg')) {"
        "  const edge = svg.getBoundingClientRect();"
        "  const texts = [...svg.querySelectorAll('text')].filter(t => t.textContent.trim())"
        "   .map(t => ({text: t.textContent, r: t.getBoundingClientRect()}));"
        "  for (const t of texts) {"
        "   if (t.r.left < edge.left - 0.5 || t.r.right > edge.right + 0.5 ||"
        "       t.r.top < edge.top - 0.5 || t.r.bottom > edge.bottom + 0.5) clipped.push(t.text); }"
        "  for (let i = 0; i < texts.length; ++i) for (let j = i + 1; j < texts.length; ++j) {"
        "   const a = texts[i].r, b = texts[j].r;"
        "   if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 &&"
        "       Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1)"
        "    overlapping.push(texts[i].text + ' / ' + texts[j].text); } }"
        " return JSON.stringify({boxes, clipped, overlapping,"
        "  windowWidth: document.documentElement.clientWidth,"
        "  documentWidth: document.documentElement.scrollWidth,"
        "  documentHeight: document.documentElement.scrollHeight}); })()";
    Json result;
    if (!call(session, "Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}},
              result)) {
        return false;
    }
    // The script returns its findings as one JSON string, so the answer's value is parsed a second
    // time.
    Json facts = Json::parse(result["result"].value("value", "{}"), nullptr, false);
    if (facts.is_discarded()) {
        session.failure = "the page could not be measured";
        return false;
    }
    PageRendering& rendering = *session.rendering;
    rendering.windowWidth = facts.value("windowWidth", 0.0);
    rendering.documentWidth = facts.value("documentWidth", 0.0);
    rendering.documentHeight = facts.value("documentHeight", 0.0);
    rendering.clippedTexts = facts.value("clipped", std::vector<std::string>{});
    rendering.overlappingTexts = facts.value("overlapping", std::vector<std::string>{});
    // drive measures twice, and the boxes of the first window must not stay in front of those of
    // the final one.
    rendering.boxes.clear();
    for (const Json& box : facts["boxes"]) {
        rendering.boxes.push_back({box.value("count", 0), box.value("left", 0.0),
                                   box.value("top", 0.0), box.value("width", 0.0),
                                   box.value("height", 0.0)});
    }
    return true;
}

bool evaluate(BrowserSession& session, const std::vector<std::string>& expressions,
              std::vector<std::string>& values) {
    for (const std::string& expression : expressions) {
        Json result;
        if (!call(session, "Runtime.evaluate",
                  {{"expression", expression}, {"returnByValue", true}}, result)) {
            return false;
        }
        if (result.contains("exceptionDetails")) {
            session.failure = "the expression failed: " + result["exceptionDetails"].dump();
            return false;
        }
        const Json& value = result["result"].value("value", Json());
        // A string is taken bare, without quotation marks; a list such as [1,2] becomes its JSON.
        // An expression without a value, such as undefined, gives "null".
        values.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    }
    return true;
}

bool drive(BrowserSession& session, const std::string& url, int width,
           const std::vector<std::string>& selectors, const std::vector<std::string>& expressions,
           const std::vector<std::string>& printExpressions) {
    Json result;
    if (!call(session, "Target.createTarget", {{"url", "about:blank"}}, result, false)) {
        return false;
    }
    std::string target = result.value("targetId", "");
    if (!call(session, "Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, result,
              false)) {
        return false;
    }
    session.sessionId = result.value("sessionId", "");
    for (const char* domain : {"Page.enable", "Runtime.enable", "Log.enable", "Network.enable"}) {
        if (!call(session, domain, Json::object(), result)) {
            return false;
        }
    }
    if (!setWindow(session, width, 900)) {
        return false;
    }
    if (!call(session, "Page.navigate", {{"url", url}}, result)) {
        return false;
    }
    if (result.contains("errorText")) {
        session.rendering->problems.push_back("navigation failed: " +
                                              result.value("errorText", ""));
        // A page that cannot be opened is a finding about the page and not a failure of the
        // browser, so the result is true with the problem noted and nothing measured.
        return true;
    }
    if (!waitForLoad(session) || !measure(session, selectors)) {
        return false;
    }
    // The window as tall as the page, so that one screenshot holds all of it.
    int height = static_cast<int>(std::ceil(session.rendering->documentHeight));
    // Measured again because the new height can move what depends on the window; the expressions
    // then see the same layout as the screenshot.
    if (!setWindow(session, width, height) || !measure(session, selectors) ||
        !evaluate(session, expressions, session.rendering->values)) {
        return false;
    }
    if (!call(session, "Page.captureScreenshot", {{"format", "png"}}, result)) {
        return false;
    }
    std::string png = base64Decoded(result.value("data", ""));
    session.rendering->png.assign(png.begin(), png.end());
    // Printed as the page's own style sheet asks (its @page size and margins).
    if (!call(session, "Page.printToPDF", {{"preferCSSPageSize", true}}, result)) {
        return false;
    }
    session.rendering->printedPages = pdfPageCount(base64Decoded(result.value("data", "")));
    if (!printExpressions.empty()) {
        // The width of about 710.55 pixels is cut to 710. Window and media are changed only here,
        // after the screenshot and the PDF, so those keep the screen's settings.
        if (!setWindow(session, static_cast<int>(printedPageWidth), 900) ||
            !call(session, "Emulation.setEmulatedMedia", {{"media", "print"}}, result) ||
            !evaluate(session, printExpressions, session.rendering->printValues)) {
            return false;
        }
    }
    // The result is ignored, as the browser may end before it answers. That can still leave a text
    // in failure, so callers must go by the returned bool.
    call(session, "Browser.close", Json::object(), result, false);
    return true;
}

}  // namespace

std::string chromiumProgram() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/lib/chromium/chromium"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

bool renderPage(const std::string& pageFile, int width, const std::vector<std::string>& selectors,
                PageRendering& rendering, std::string& failure,
                const std::vector<std::string>& expressions,
                const std::vector<std::string>& printExpressions) {
    // Clears what an earlier rendering left, so that its problems and requests do not mix with the
    // new ones.
    rendering = PageRendering{};
    // A browser that ends while a command is written must not end the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    if (chromiumProgram().empty()) {
        failure = "headless Chromium is not installed (Debian package chromium)";
        return false;
    }
    std::string profile =
        (std::filesystem::temp_directory_path() / "tarnwick-browser-XXXXXX").string();
    // mkdtemp replaces the six X in place, so profile holds the real name afterwards.
    if (mkdtemp(profile.data()) == nullptr) {
        failure = "no directory for the browser's profile";
        return false;
    }
    BrowserSession session;
    session.rendering = &rendering;
    bool done = startBrowser(session, profile) &&
                drive(session, "file://" + std::filesystem::absolute(pageFile).string(), width,
                      selectors, expressions, printExpressions);
    // Runs whether or not the drive succeeded, and before the profile is removed, since a running
    // browser still writes there.
    stopBrowser(session);
    std::error_code ignored;
    std::filesystem::remove_all(profile, ignored);
    failure = session.failure;
    return done;
}

// A page program that is no page process: started by the app in place of
// `zentivo-page` (ZENTIVO_PAGE_PROGRAM, through a script that names the
// part it plays), it speaks the app's protocol on descriptor 3 and breaks
// it in one way. The parts:
//   half-frame      answers the first request with half a frame, and exits
//   segv            dies of SIGSEGV at the first request
//   close-and-sleep closes its socket at the first request, and lives on
//   never-ready     never says it has started
//   heading-<n>     parses every page as a heading of level n
//   many-controls   parses every page as three million controls
//   two-answers     answers every request twice
//   big-call        calls the app with an argument of 24 MB
//   wrong-kind      answers an evaluation with a document
//   controls-<n>    parses every page as n empty links
//   blocks-<n>      parses every page as n paragraphs of one run of text each
//   script-<n>      parses every page as one script of n bytes
//   title-<n>       parses every page as a title of n letters
//   lists           answers every evaluation with a list of 1.2 million empty lists
//   pipelined-calls calls the app a million times at each evaluation, without waiting for an answer
//   grow-<n>        answers every evaluation, then holds n MB more, every page of it written
//   threads-<n>     starts n threads that wait for ever at each load, then answers it
//   tables-<n>      answers every evaluation, then makes n MB more of page tables of memory only read (with next
//                   to no resident memory where the kernel reads fresh memory as a shared page of zeros)
//   shared-<n>      seals itself as the page program does, its memory watch started, then at every evaluation
//                   holds n MB more of shared memory, 32 MB at a time, each written and dropped from its mapping
//                   (out of what it counts resident), and answers how many MB it holds
//   watched-tables-<n>
//                   speaks to no app: starts the page process's own memory watch, bounded by its
//                   --memory-bytes, then makes n MB of page tables as tables-<n> does, and waits
// Any other request it answers as a page process would, with nothing.

#include "platform/web/page/PageMemoryWatch.h"
#include "platform/web/page/PageSandbox.h"
#include "platform/web/shared/PageConnection.h"
#include "platform/web/shared/PageReplies.h"
#include "platform/web/shared/WireWriter.h"
#include "tests/web/PageTables.h"
#include "tests/web/WireDocument.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSocket = 3;

// A document of `blocks` headings of `level`.
std::string document(int level, std::size_t blocks)
{
    web::WireWriter out;
    out.text("");
    out.number(static_cast<std::uint32_t>(blocks));
    for (std::size_t i = 0; i < blocks; ++i) {
        out.byte(0); // a heading
        out.signedNumber(level);
        out.number(1);
        out.text("标题");
        out.signedNumber(-1);
    }
    out.number(0);
    out.number(0);
    out.number(0);
    return out.take();
}

// Sends a message of one field whose bytes are `head`, then `times` times
// `repeated`, then `tail`, a piece at a time, as a program too large to
// hold it would.
void sendLong(web::PageConnection& app, web::PageMessage::Kind kind, std::uint32_t request,
              const std::vector<std::string>& before, const std::string& head, const std::string& repeated,
              std::size_t times, const std::string& tail)
{
    web::WireWriter fields;
    fields.byte(static_cast<std::uint8_t>(kind));
    fields.number(request);
    fields.number(static_cast<std::uint32_t>(before.size() + 1));
    for (const auto& field : before) {
        fields.text(field);
    }
    const std::size_t length = head.size() + repeated.size() * times + tail.size();
    fields.number(static_cast<std::uint32_t>(length));
    web::WireWriter frame;
    frame.number(static_cast<std::uint32_t>(fields.size() + length));
    (void)app.send(frame.take() + fields.take() + head);
    std::string piece;
    for (std::size_t i = 0; i < 4096; ++i) {
        piece += repeated;
    }
    for (std::size_t sent = 0; sent < times; sent += 4096) {
        (void)app.send(std::string_view(piece).substr(0, repeated.size() * std::min<std::size_t>(4096, times - sent)));
    }
    (void)app.send(tail);
}

// A document of `title`, `blocks` paragraphs of one run each, `controls`
// empty links and a script of `script` bytes when it is not 0.
std::string documentOf(const std::string& title, std::size_t blocks, std::size_t controls, std::size_t script)
{
    return webtest::wireDocument(title, blocks, 1, controls, script);
}

// The document a part names ("controls-100000"), or nothing.
std::optional<std::string> namedDocument(const std::string& part)
{
    const auto dash = part.find('-');
    if (dash == std::string::npos) {
        return std::nullopt;
    }
    const std::string shape = part.substr(0, dash);
    const auto n = static_cast<std::size_t>(std::strtoull(part.c_str() + dash + 1, nullptr, 10));
    if (shape == "controls") {
        return documentOf("", 0, n, 0);
    }
    if (shape == "blocks") {
        return documentOf("", n, 0, 0);
    }
    if (shape == "script") {
        return documentOf("", 0, 0, n);
    }
    if (shape == "title") {
        return documentOf(std::string(n, 'x'), 0, 0, 0);
    }
    return std::nullopt;
}

// The number a part names after its dash ("grow-384"), when it names `shape`.
std::optional<std::size_t> countOf(const std::string& part, const std::string& shape)
{
    if (part.rfind(shape + "-", 0) != 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::strtoull(part.c_str() + shape.size() + 1, nullptr, 10));
}

// Holds `megabytes` more, each page written, as a page's heap that grows.
void grow(std::size_t megabytes)
{
    static std::vector<char*> held;
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    for (std::size_t i = 0; i < megabytes; ++i) {
        auto* block = static_cast<char*>(std::malloc(kMegabyte));
        if (!block) {
            return;
        }
        std::memset(block, 1, kMegabyte);
        held.push_back(block);
    }
}

// Starts `count` threads that wait for ever, on small stacks.
void startThreads(std::size_t count)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, std::size_t{256} << 10);
    for (std::size_t i = 0; i < count; ++i) {
        pthread_t thread;
        const auto waitForEver = [](void*) -> void* {
            for (;;) {
                ::pause();
            }
        };
        if (pthread_create(&thread, &attributes, waitForEver, nullptr) != 0) {
            break;
        }
        pthread_detach(thread);
    }
    pthread_attr_destroy(&attributes);
}

void sleepLong()
{
    for (int i = 0; i < 100; ++i) {
        ::sleep(1);
    }
}

// Makes `megabytes` more of page tables, held for the rest of the process's life.
void makePageTables(std::size_t megabytes)
{
    static std::vector<std::unique_ptr<webtest::PageTables>> held;
    if (megabytes > 0) {
        held.push_back(std::make_unique<webtest::PageTables>());
        (void)held.back()->make(megabytes << 20);
    }
}

// Holds `megabytes` more of shared memory, 32 MB at a time, each written
// and then dropped from its mapping: its pages stay with the memory, out of
// what the process counts resident. Gives how many MB it holds in all.
std::size_t holdShared(std::size_t megabytes)
{
    constexpr std::size_t kChunkMB = 32;
    constexpr std::size_t kChunk = kChunkMB << 20;
    static std::size_t held = 0;
    for (std::size_t mapped = 0; mapped + kChunkMB <= megabytes; mapped += kChunkMB) {
        void* chunk = ::mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (chunk == MAP_FAILED) {
            break;
        }
        std::memset(chunk, 1, kChunk);
        (void)::madvise(chunk, kChunk, MADV_DONTNEED);
        held += kChunkMB;
    }
    return held;
}

// Starts the page process's own memory watch, bounded by --memory-bytes as
// the app bounds the page; ends the process when it cannot.
void startMemoryWatch(int argc, char** argv, int status)
{
    std::size_t bound = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--memory-bytes") == 0) {
            bound = static_cast<std::size_t>(std::strtoull(argv[i + 1], nullptr, 10));
        }
    }
    if (status < 0 || bound == 0) {
        std::_Exit(1);
    }
    web::PageMemoryWatch::start(status, bound);
}

// The page process's own memory watch over page tables that grow.
void watchedTables(int argc, char** argv, std::size_t megabytes)
{
    startMemoryWatch(argc, argv, web::PageMemoryWatch::open());
    makePageTables(megabytes);
    sleepLong();
}

// Sealed as the page program seals itself, its own memory watch started after.
void sealed(int argc, char** argv)
{
    const int status = web::PageMemoryWatch::open();
    if (!web::PageSandbox::confine() || !web::PageSandbox::seal()) {
        std::_Exit(1);
    }
    startMemoryWatch(argc, argv, status);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string part = argc > 1 ? argv[1] : "";
    if (part == "never-ready") {
        sleepLong();
        return 0;
    }
    if (const auto watched = countOf(part, "watched-tables")) {
        watchedTables(argc, argv, *watched);
        return 0;
    }
    const auto shared = countOf(part, "shared");
    if (shared) {
        sealed(argc, argv);
    }
    web::PageConnection app(kSocket);
    const auto send = [&](const web::PageMessage& message) { (void)app.send(message.frame()); };
    send(web::ReadyReply{}.message());
    std::optional<web::PageMessage> request;
    while (app.receive(request) == web::PageConnection::Status::Done) {
        const bool load = request->kind == web::PageMessage::Kind::Load;
        web::ResultReply nothing;
        nothing.request = request->request;
        web::PageMessage answer = nothing.message();
        if (load) {
            answer = {web::PageMessage::Kind::Document, {document(1, 0)}, request->request};
        }
        if (part == "half-frame") {
            const std::string frame = answer.frame();
            (void)app.send(std::string_view(frame).substr(0, frame.size() / 2));
            return 0;
        }
        if (part == "segv") {
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
        }
        if (part == "close-and-sleep") {
            app.close();
            sleepLong();
            return 0;
        }
        if (load) {
            startThreads(countOf(part, "threads").value_or(0));
        }
        if (load && part.rfind("heading-", 0) == 0) {
            answer.fields = {document(std::atoi(part.c_str() + 8), 1)};
        }
        if (load) {
            if (auto named = namedDocument(part)) {
                answer.fields = {std::move(*named)};
            }
        }
        if (!load && part == "lists" && request->kind == web::PageMessage::Kind::Evaluate) {
            sendLong(app, web::PageMessage::Kind::Result, request->request, {web::PageMessage::kValue}, "j[", "[],",
                     1'200'000, "[]]");
            continue;
        }
        if (!load && part == "pipelined-calls" && request->kind == web::PageMessage::Kind::Evaluate) {
            for (std::uint32_t call = 1; call <= 1'000'000; ++call) {
                send({web::PageMessage::Kind::NativeCall, {web::PageMessage::kAppSpace, "isApp"}, call});
            }
        }
        if (load && part == "many-controls") {
            // No title, no blocks, then the controls: empty links of no form.
            const std::string link("\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\0\0\0\0\0\0\0\0", 25);
            sendLong(app, answer.kind, answer.request, {}, std::string(8, '\0') + std::string("\xc0\xc6\x2d\0", 4),
                     link, 3'000'000, std::string(8, '\0'));
            continue;
        }
        if (shared && request->kind == web::PageMessage::Kind::Evaluate) {
            nothing.value = core::Value(std::to_string(holdShared(*shared)));
            answer = nothing.message();
        }
        if (!load && part == "wrong-kind") {
            answer = {web::PageMessage::Kind::Document, {document(1, 0)}, request->request};
        }
        if (!load && part == "big-call") {
            sendLong(app, web::PageMessage::Kind::NativeCall, 1, {web::PageMessage::kAppSpace, "isApp"}, "t", "[1,",
                     8 << 20, "]");
        }
        send(answer);
        if (part == "two-answers") {
            send(answer);
        }
        if (request->kind == web::PageMessage::Kind::Evaluate) {
            grow(countOf(part, "grow").value_or(0)); // once answered: while nothing is asked of it
            makePageTables(countOf(part, "tables").value_or(0));
        }
    }
    if (shared) {
        std::_Exit(0); // nothing runs at exit once sealed: the sanitizer build's leak checker cannot trace it
    }
    return 0;
}

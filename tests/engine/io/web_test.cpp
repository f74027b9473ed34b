/*
 * Exercises web requests, the opening of addresses and the loading of packages. LoopbackTest
 * starts an HTTP server in its constructor, and its tests wait in real time through Answered. The
 * later tests that fetch over the web path install a handler with SetLocalServer instead, which
 * answers addresses without a host, and nothing arrives there until simulated time is stepped.
 * Handlers that capture locals by reference are taken out again before those locals go.
 */
#include "engine/io/web.h"

#include <filesystem>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/packages.h"
#include "support/loopback_server.h"

namespace engine {
namespace {

using testing::HasSubstr;
using namespace std::chrono_literals;

class LoopbackTest : public testing::Test {
 protected:
  LoopbackTest() {
    using Request = const httplib::Request&;
    using Response = httplib::Response&;
    server.Get("/big", [](Request, Response out) { out.set_content(Big(), "application/octet-stream"); });
    server.Get("/moved", [](Request in, Response out) { out.set_redirect(in.get_param_value("to")); });
    server.Get("/sized", [](Request in, Response out) {
      out.set_content(std::string(std::stoul(in.get_param_value("bytes")), 'x'), "text/plain");
    });
    // Never announces its length, and never ends.
    server.Get("/endless", [](Request, Response out) {
      // Each call sends 64 KiB and passes on the result of the write, so the stream stops once the
      // client hangs up.
      out.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string block(1 << 16, 'x');
        return sink.write(block.data(), block.size());
      });
    });
    server.Post("/echo",
                [](Request in, Response out) { out.set_content(in.get_param_value("a&b"), "text/plain"); });
    server.Get("/stalls", [this](Request, Response out) {
      // Eight bytes are announced and four sent, which makes the progress 4 / 8 = 0.5. Returning
      // false afterwards gives up the rest.
      out.set_content_provider(8, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
        sink.write("half", 4);
        server.Stall();
        return false;
      });
    });
    // The routes are in place before the server starts. Start gives the base address that the
    // tests put before each path.
    root = server.Start();
  }

  static std::string Big() { return std::string(1 << 20, '\0') + "end"; }

  // Hands back the same request once it is done, so a test can chain straight on to Error() or
  // Bytes().
  static std::shared_ptr<WebRequest> Answered(std::shared_ptr<WebRequest> request) {
    LoopbackServer::WaitFor([&] { return request->IsDone(); });
    return request;
  }

  LoopbackServer server;
  std::string root;
};

TEST_F(LoopbackTest, GetsPostsAndFollowsRedirects) {
  const auto get = WebRequest::Get(root + "/moved?to=/big", kPictureCap);
  // Key and value hold characters that mean something in a form: &, a space, + and =. The server
  // looks up the decoded key "a&b", so wrong escaping on either side changes the echoed text.
  const auto post = WebRequest::Post(root + "/echo", WebForm().Add("n", 1).Add("a&b", "小 狐+="), kReplyCap);
  EXPECT_EQ(Answered(get)->Error(), "");
  // Compared inside EXPECT_TRUE, so a mismatch does not print a megabyte of zero bytes.
  EXPECT_TRUE(get->Bytes() == Big());
  EXPECT_EQ(get->Progress(), 1);
  EXPECT_EQ(Answered(post)->Text(), "小 狐+=");
  EXPECT_THAT(Answered(WebRequest::Get(root + "/absent", kReplyCap))->Error(), HasSubstr("404"));
}

TEST_F(LoopbackTest, NeverReadsAFileOrAnotherProtocol) {
  const std::string secret = Env().dataFolder + "/secret";
  ASSERT_TRUE(WriteFile(secret, "secret"));
  // The second address starts as plain HTTP and turns to a file only by its redirect, so the
  // protocol has to be checked on each hop. The third swaps the four letters "http" of the root
  // for "ftp".
  for (const std::string& address :
       {"file://" + secret, root + "/moved?to=file://" + secret, "ftp" + root.substr(4)}) {
    const auto request = Answered(WebRequest::Get(address, kReplyCap));
    EXPECT_NE(request->Error(), "") << address;
    EXPECT_EQ(request->Bytes(), "");
  }
}

TEST_F(LoopbackTest, AStalledAnswerShowsProgressAndCanBeCancelledOrTimeOut) {
  // The limit of 600 seconds is far beyond the length of the test, so it is Cancel that ends this
  // request.
  const auto cancelled = WebRequest::Get(root + "/stalls", kReplyCap, 600);
  cancelled->WhenDone([](const WebRequest&) { ADD_FAILURE() << "told after Cancel"; });
  LoopbackServer::WaitFor([&] { return cancelled->Progress() > 0; });
  EXPECT_EQ(cancelled->Progress(), 0.5f);
  EXPECT_FALSE(cancelled->IsDone());
  cancelled->Cancel();
  // Cancel takes effect at once: there is no wait between the call and these checks.
  EXPECT_TRUE(cancelled->IsDone());
  EXPECT_NE(cancelled->Error(), "");

  const auto late = Answered(WebRequest::Get(root + "/stalls", kReplyCap, 0.1f));
  EXPECT_THAT(late->Error(), HasSubstr("Timeout"));
  EXPECT_EQ(late->Bytes(), "");
}

TEST_F(LoopbackTest, AnAnswerOverItsCapIsRefusedWithOneWarning) {
  std::vector<std::string> warnings;
  const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
    if (level >= LogLevel::Warning) warnings.emplace_back(text);
  });
  const std::string cap = std::to_string(kReplyCap.bytes);
  // An answer of exactly the cap is still accepted; the limit is what may not be exceeded.
  const auto whole = Answered(WebRequest::Get(root + "/sized?bytes=" + cap, kReplyCap));
  EXPECT_EQ(whole->Error(), "");
  EXPECT_EQ(whole->Bytes().size(), kReplyCap.bytes);
  // The "1" is appended as a digit, so a cap of 1000 would ask for 10001 bytes. /sized announces
  // its length, while /endless does not and has to be caught by counting what arrives.
  for (const std::string& path : {"/sized?bytes=" + cap + "1", std::string("/endless?uid=7")}) {
    const auto refused = Answered(WebRequest::Get(root + path, kReplyCap));
    EXPECT_EQ(refused->Error(), "the answer holds more than 1 MB") << path;
    EXPECT_EQ(refused->Bytes(), "") << path;
  }
  // The listener writes to a local vector, so it has to go before the vector does.
  RemoveLogListener(listener);
  // The logged addresses end before the "?", which keeps values such as the uid out of the log.
  EXPECT_THAT(warnings,
              testing::ElementsAre("Refused the answer from " + root + "/sized: it holds more than 1 MB",
                                   "Refused the answer from " + root + "/endless: it holds more than 1 MB"));
}

TEST_F(LoopbackTest, ADownloadReplacesItsFileOnlyOnceItIsWhole) {
  const std::string folder = Env().dataFolder + "/downloads", file = folder + "/file";
  ASSERT_TRUE(WriteFile(file, "old"));
  // What a run that was stopped mid-download left behind.
  for (const char* name : {"/file.draft-Ab12Cd", "/other.draft-Ab12Cd"}) {
    ASSERT_TRUE(WriteFile(folder + name, "half"));
    std::filesystem::last_write_time(folder + name, std::filesystem::file_time_type::clock::now() - 1h);
  }
  // An announced length over the cap, an answer without end, a stall past the limit of 0.5 seconds
  // and a 404 each have to leave the old bytes in place.
  for (const char* path : {"/sized?bytes=2000000", "/endless", "/stalls", "/absent"}) {
    const auto failed = Answered(WebRequest::Download(root + path, file, kReplyCap, 0.5f));
    EXPECT_NE(failed->Error(), "") << path;
    EXPECT_EQ(ReadFile(file), "old") << path;
  }
  // The target is a folder that exists, so even a complete answer cannot be put there and the
  // request must report it.
  EXPECT_NE(Answered(WebRequest::Download(root + "/big", folder, kPictureCap))->Error(), "");

  const auto download = Answered(WebRequest::Download(root + "/big", file, kPictureCap));
  EXPECT_EQ(download->Error(), "");
  // The bytes of a download go to its file and are not kept in the request.
  EXPECT_EQ(download->Bytes(), "");
  EXPECT_EQ(download->Progress(), 1);
  EXPECT_TRUE(ReadFile(file) == Big());
  ASSERT_TRUE(FinishWrites());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    left.push_back(entry.path().filename());
  EXPECT_THAT(left, testing::UnorderedElementsAre("file", "other.draft-Ab12Cd"))
      << "no draft of the file stays behind, not even an earlier run's";
}

// The address is taken by value because the coroutine lives on after the caller's temporary is
// gone. The string behind answer has to outlive the routine. A request that takes over 2 seconds
// yields "error".
Routine Fetch(std::string address, std::string* answer) {
  const auto request = WebRequest::Get(address, kReplyCap, 2);
  co_await Finished(request);
  *answer = request->Error().empty() ? request->Bytes() : "error";
}

TEST(LocalServer, AnswersAddressesWithoutAHostInSimulatedTime) {
  SetLocalServer([](const LocalRequest& request) {
    // The path comes without its query, and a field that was not sent reads as empty:
    // "/slow?wait=1" has no name and is answered with just "/slow".
    return LocalAnswer{.body = request.path + request.fields["name"],
                       .delaySeconds = std::stof(request.fields["wait"])};
  });
  const auto owner = SceneObject::Create("Owner")->Add<Component>();
  std::string quick, slow, late, posted;
  owner->Run(Fetch("/quick?wait=0&name=a+b", &quick));
  // An http address with an empty host counts as one without a host.
  owner->Run(Fetch("http:///slow?wait=1", &slow));
  owner->Run(Fetch("/late?wait=60", &late));
  WebRequest::Post("/form?wait=0", WebForm().Add("name", "&"), kReplyCap)->WhenDone([&](auto& done) {
    posted = done.Bytes();
  });
  // Even an answer with no delay waits for the first step of simulated time.
  EXPECT_EQ(quick + posted, "");

  StepSeconds(0.5f);
  EXPECT_EQ(quick, "/quicka b");
  EXPECT_EQ(posted, "/form&");
  EXPECT_EQ(slow, "");
  // The steps end at 0.5, 1.5 and 2.5 seconds. The slow answer, due at 1, arrives in the second
  // step; the late one, due at 60, runs into Fetch's limit of 2 seconds during the third.
  StepSeconds(1);
  EXPECT_EQ(slow, "/slow");
  EXPECT_EQ(late, "");
  StepSeconds(1);
  EXPECT_EQ(late, "error");

  // Being offline cuts off the local server too, though the same address was answered before.
  Env().offline = true;
  owner->Run(Fetch("/quick?wait=0", &quick));
  StepSeconds(0.1f);
  Env().offline = false;
  EXPECT_EQ(quick, "error");
  SetLocalServer(
      [](const LocalRequest&) { return LocalAnswer{.body = std::string(kReplyCap.bytes + 1, 'x')}; });
  owner->Run(Fetch("/large", &quick));
  StepSeconds(0.1f);
  EXPECT_EQ(quick, "error");
}

TEST(OpenUrl, PassesOnOnlyWebAddresses) {
  std::vector<std::string> opened;
  SetUrlOpener([&](const std::string& address) { opened.push_back(address); });
  // "/local" would be a valid address for a request to the local server, but it is not one to pass
  // to the opener.
  for (const char* address : {"file:///bin/sh", "--help", "/local", "", "https://example.org/a"})
    OpenUrl(address);
  SetUrlOpener({});
  EXPECT_THAT(opened, testing::ElementsAre("https://example.org/a"));
}

// Steps the scene until the request is done, since the local server answers in simulated time
// only.
std::shared_ptr<PackageRequest> Loaded(std::string address, int version) {
  const auto request = PackageRequest::Start(std::move(address), version);
  EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
  return request;
}

TEST(Packages, AreDownloadedOnceForEachVersionAndOnlyWhenWhole) {
  std::string served = Package{{{"fox.yaml", "{name: Fox, tag: Role}"}, {"road.bytes", "1"}}}.Pack();
  int downloads = 0;
  // The handler refers to served and downloads themselves, so a later change to served alters what
  // the next download gets.
  SetLocalServer([&](const LocalRequest&) { return ++downloads, LocalAnswer{.body = served}; });

  EXPECT_FALSE(PackageRequest::IsCached("/fox", 1));
  EXPECT_EQ(Loaded("/fox", 1)->Error(), "");
  const auto again = Loaded("/fox", 1);
  // The second load of version 1 came from the cache, so the handler ran only once.
  EXPECT_EQ(downloads, 1);
  ASSERT_TRUE(again->Result());
  EXPECT_EQ(*again->Result()->Find("road"), "1");
  EXPECT_EQ(again->Result()->LoadTemplate("fox")->tag, "Role");
  // A template loaded from a package stays out of the global lookup.
  EXPECT_FALSE(FindTemplate("fox"));

  // Flipping the lowest bit of the last byte damages the package, and flipping it again restores
  // it. The failed version 2 must neither be cached nor push out version 1; once version 2 arrives
  // whole, version 1 is dropped.
  served.back() ^= 1;
  EXPECT_NE(Loaded("/fox", 2)->Error(), "");
  EXPECT_TRUE(PackageRequest::IsCached("/fox", 1));
  served.back() ^= 1;
  EXPECT_EQ(Loaded("/fox", 2)->Error(), "");
  EXPECT_TRUE(PackageRequest::IsCached("/fox", 2));
  EXPECT_FALSE(PackageRequest::IsCached("/fox", 1));
  SetLocalServer({});
}

TEST(Packages, ABrokenTemplateIsAnErrorEachTimeAndNeverAFault) {
  const Package package{{{"fox.yaml", "{NoSuchPart: {}}"}}};
  // Asked twice, as a failed first attempt must not leave anything behind that the second would
  // return.
  EXPECT_FALSE(package.LoadTemplate("fox"));
  EXPECT_FALSE(package.LoadTemplate("fox"));
  EXPECT_EQ(TakeFaults(), 0);
}

TEST(Packages, LocalFilesLoadOnlyFromTheGamesOwnFolders) {
  const std::string outer = Env().dataFolder;
  // Moving the data folder one level down turns the former one into a place outside the game's own
  // folders.
  Env().dataFolder += "/game";
  ASSERT_TRUE(WriteFile(Env().dataFolder + "/in.pack", Package{}.Pack()));
  ASSERT_TRUE(WriteFile(outer + "/out.pack", Package{}.Pack()));
  EXPECT_TRUE(Loaded("file:///" + Env().dataFolder + "/in.pack", 1)->Result());
  EXPECT_FALSE(Loaded("file://" + outer + "/out.pack", 1)->Result());
  // This path begins with the permitted folder yet leads out of it through "..", so comparing the
  // beginning of the raw text is not enough.
  EXPECT_FALSE(Loaded(Env().dataFolder + "/../out.pack", 1)->Result());
  Env().dataFolder = outer;
}

}  // namespace
}  // namespace engine

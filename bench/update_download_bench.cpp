// The update worker's download, validation and save of a 256 MiB build from a loopback
// server, side by side with `curl -o` of the same file: wall time and peak RSS growth.
// Each side runs in a process of its own so that its memory is measured alone; the
// server (which holds the build) stays in this process.
//
//   build/bench/update_download_bench [runs]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fakes/main_context.h"
#include "log/write_log.h"
#include "update/checksum_text.h"
#include "update/crc32.h"
#include "update/publisher_signing.h"
#include "update/update_model.h"
#include "update/update_state.h"
#include "update/update_worker.h"

extern char** environ;

namespace {

using namespace gamelogin;
using Clock = std::chrono::steady_clock;

constexpr size_t kBuildSize = size_t{256} << 20;

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0)
      return std::atol(line.c_str() + std::strlen(field));
  }
  return -1;
}

std::string Hex(const PublisherKey& key) {
  std::string text;
  char digits[3];
  for (uint8_t b : key) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    text += digits;
  }
  return text;
}

PublisherKey FromHex(const std::string& text) {
  PublisherKey key{};
  for (size_t i = 0; i < key.size(); ++i) {
    key[i] = static_cast<uint8_t>(std::stoul(text.substr(i * 2, 2), nullptr, 16));
  }
  return key;
}

// The launcher the benchmark's build is signed for.
const BuildTarget kBenchTarget{"4417", 5};

// Child: one worker run; prints "<status> <wall ms> <rss growth KiB>".
int WorkerMain(const std::string& version_url, const std::string& folder, const std::string& key) {
  SetLogFile(folder + "/log.txt");
  UpdateState state;
  state.Modify([&](UpdateStateData& data) { data.ParamFile = folder + "/param.ini"; });
  UpdateWorkerConfig config;
  config.http = CreateCurlHttpClient;
  config.program_path = folder + "/program";
  config.trusted = TrustedPublisher{FromHex(key), 0, "", std::nullopt};
  config.target = kBenchTarget;
  // The build is the default cap plus its signature: a profile that allows twice that.
  config.max_build_bytes = 2 * static_cast<int64_t>(kBuildSize);
  // The progress reaches this thread's main context, as it reaches the launcher's loop.
  UpdateModel updates("", testing::PostToTestLoop);
  config.publish = [&updates](const WorkerProgress& progress) { updates.Publish(progress); };
  TThreadUpdateSelf worker(state, version_url, folder + "/aa_1.zur_4417.quorix.tmp",
                           SelfUpdateMode::Updates, config);
  const long before = StatusKb("VmRSS:");
  const auto start = Clock::now();
  worker.Start();
  testing::RunTestLoopUntil([&updates] { return updates.Progress().Ended; });
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "worker cpu user %ld ms sys %ld ms\n",
               usage.ru_utime.tv_sec * 1000 + usage.ru_utime.tv_usec / 1000,
               usage.ru_stime.tv_sec * 1000 + usage.ru_stime.tv_usec / 1000);
  std::printf("%d %.1f %ld\n", StatusNumber(updates.Progress().StatusCode), ms,
              StatusKb("VmHWM:") - before);
  return 0;
}

// Child: runs a program (from this small process, so that the program's peak RSS is not
// inflated by the server's copy of the build) and prints "<wall ms> <peak RSS KiB> <exit>".
int MeasureMain(char** args) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(args[0], args);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::fprintf(stderr, "%s cpu user %ld ms sys %ld ms\n", args[0],
               usage.ru_utime.tv_sec * 1000 + usage.ru_utime.tv_usec / 1000,
               usage.ru_stime.tv_sec * 1000 + usage.ru_stime.tv_usec / 1000);
  std::printf("%.1f %ld %d\n", ms, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}

double CpuMs(const rusage& usage) {
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

struct Sample {
  double ms = 0;
  long rss_kb = 0;
  int status = 0;
  double cpu_ms = 0;         // the program and the processes it waited for
  double server_cpu_ms = 0;  // this process (the server) meanwhile
};

// Runs a program and collects its stdout; returns its wall time, exit status and the
// processor time spent on both ends of the transfer.
Sample Spawn(std::vector<std::string> args, std::string* output) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0)
    std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  rusage server_before{};
  getrusage(RUSAGE_SELF, &server_before);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    std::exit(1);
  close(pipe_fds[1]);
  char buffer[256];
  ssize_t n;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    if (output)
      output->append(buffer, static_cast<size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Sample s;
  s.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  s.rss_kb = usage.ru_maxrss;
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  s.cpu_ms = CpuMs(usage);
  rusage server_after{};
  getrusage(RUSAGE_SELF, &server_after);
  s.server_cpu_ms = CpuMs(server_after) - CpuMs(server_before);
  posix_spawn_file_actions_destroy(&actions);
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--worker")
    return WorkerMain(argv[2], argv[3], argv[4]);
  if (argc > 2 && std::string(argv[1]) == "--measure")
    return MeasureMain(argv + 2);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  char folder_template[] = "/tmp/update-download-bench-XXXXXX";
  const std::string folder = mkdtemp(folder_template);
  std::string build(kBuildSize, '\0');
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i + 8 <= build.size(); i += 8) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    std::memcpy(&build[i], &x, 8);
  }
  const SigningKey key = SigningKey::Generate();
  build += BuildTargetBytes(kBenchTarget);
  build += key.TrailerFor(build, SigningStampNow());
  const uint32_t crc = BufferCrc32(build.data(), build.size()).Value();
  std::ofstream(folder + "/program") << "not the build";

  httplib::Server server;
  const int port = server.bind_to_any_port("127.0.0.1");
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  const std::string page = "1.0.9.0|" + ChecksumText(crc) + "|0|" + base + "/build.exe";
  server.Get("/loginver.html", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(page, "text/plain");
  });
  server.Get("/build.exe", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(build.size(), "application/octet-stream",
                             [&](size_t offset, size_t length, httplib::DataSink& sink) {
                               return sink.write(build.data() + offset,
                                                 std::min<size_t>(length, 1 << 20));
                             });
  });
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  // curl runs twice: as it is, and at the worker thread's priority (nice 19), since the
  // worker always lowers its own thread and a busy machine starves it accordingly.
  struct Column {
    std::vector<double> ms, rss;
    std::vector<double> cpu, server_cpu, cores;  // cores: both ends' CPU over the wall time
    void AddCpu(const Sample& sample) {
      cpu.push_back(sample.cpu_ms);
      server_cpu.push_back(sample.server_cpu_ms);
      cores.push_back((sample.cpu_ms + sample.server_cpu_ms) / sample.ms);
    }
  } curl, curl_nice, worker;
  const auto run_curl = [&](bool nice, Column& column) {
    std::filesystem::remove(folder + "/curl.out");
    std::vector<std::string> args = {argv[0], "--measure"};
    if (nice)
      args.insert(args.end(), {"nice", "-n", "19"});
    args.insert(args.end(), {"curl", "-s", "-o", folder + "/curl.out", base + "/build.exe"});
    std::string out;
    column.AddCpu(Spawn(args, &out));
    double ms = 0;
    long rss = 0;
    int status = -1;
    std::sscanf(out.c_str(), "%lf %ld %d", &ms, &rss, &status);
    column.ms.push_back(ms);
    column.rss.push_back(rss / 1024.0);
    return status == 0 && std::filesystem::file_size(folder + "/curl.out") == build.size();
  };
  const auto run_worker = [&](Column& column) {
    std::filesystem::remove(folder + "/aa_1.zur_4417.quorix.tmp");
    std::filesystem::remove(folder + "/param.ini");
    std::string out;
    column.AddCpu(
        Spawn({argv[0], "--worker", base + "/loginver.html", folder, Hex(key.PublicKey())}, &out));
    int status = 0;
    double ms = 0;
    long growth = 0;
    std::sscanf(out.c_str(), "%d %lf %ld", &status, &ms, &growth);
    column.ms.push_back(ms);
    column.rss.push_back(growth / 1024.0);
    return status == 6 &&
           std::filesystem::file_size(folder + "/aa_1.zur_4417.quorix.tmp") == build.size();
  };
  // One untimed round first: the first transfer of a fresh server is slower for whichever
  // side comes first (the build's pages are touched for the first time).
  Column warm_up;
  run_curl(false, warm_up);
  run_worker(warm_up);
  std::printf(
      "run | curl -o: ms  peak RSS MiB | nice 19 curl -o: ms  peak RSS MiB | worker: ms  "
      "RSS growth MiB\n");
  for (int run = 0; run < runs; ++run) {
    const bool curl_ok = run_curl(false, curl);
    const bool nice_ok = run_curl(true, curl_nice);
    const bool ok = run_worker(worker) && curl_ok && nice_ok;
    std::printf("%3d | %11.1f %13.1f | %19.1f %13.1f | %10.1f %15.1f%s\n", run + 1, curl.ms.back(),
                curl.rss.back(), curl_nice.ms.back(), curl_nice.rss.back(), worker.ms.back(),
                worker.rss.back(), ok ? "" : "  (FAILED RUN)");
  }
  std::printf("med | %11.1f %13.1f | %19.1f %13.1f | %10.1f %15.1f\n", Median(curl.ms),
              Median(curl.rss), Median(curl_nice.ms), Median(curl_nice.rss), Median(worker.ms),
              Median(worker.rss));
  std::printf("wall ratio worker / curl -o: %.2f; worker / nice 19 curl -o: %.2f\n",
              Median(worker.ms) / Median(curl.ms), Median(worker.ms) / Median(curl_nice.ms));
  // The machine's share in use tells whether a side could have gone faster: near the
  // number of cores, the transfer and the checks wait for the processor, not the network.
  std::printf("cpu ms, medians (program + server = cores busy over its wall time):\n");
  for (const auto& [name, column] : {std::pair<const char*, const Column&>{"curl -o", curl},
                                     {"nice 19 curl -o", curl_nice},
                                     {"worker", worker}}) {
    std::printf("  %-16s %6.0f + %5.0f = %.2f of %ld\n", name, Median(column.cpu),
                Median(column.server_cpu), Median(column.cores), sysconf(_SC_NPROCESSORS_ONLN));
  }
  server.stop();
  listener.join();
  std::filesystem::remove_all(folder);
  return 0;
}

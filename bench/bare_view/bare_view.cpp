// The smallest program that shows a page the way the launcher does: GTK 3, one WebKitGTK 4.1
// view in one window, default web context. It prints one line when the first load finishes
// and then keeps running until it is killed, so that its idle CPU time and memory can be read
// from /proc next to the launcher's.
//
// Usage: bare_view URL
// Output: "bare_view load finished <ms> ms after process start"
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Milliseconds since the kernel started this process. /proc/self/stat field 22 counts clock
// ticks since boot, so it includes the dynamic loading and GTK set-up that happen before main().
double MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name (field 2) may hold blanks and parentheses: count fields after the last ')'.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long start_ticks = 0;
  for (int index = 3; rest >> field; ++index) {
    if (index == 22) {
      start_ticks = std::stoull(field);
      break;
    }
  }
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double now_ms = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
  return now_ms - start_ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer user_data) {
  auto* reported = static_cast<bool*>(user_data);
  if (event != WEBKIT_LOAD_FINISHED || *reported) {
    return;
  }
  *reported = true;
  std::printf("bare_view load finished %.0f ms after process start\n",
              MillisecondsSinceProcessStart());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_view URL\n");
    return 2;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare_view");
  gtk_window_set_default_size(GTK_WINDOW(window), 1000, 640);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* view = webkit_web_view_new();
  static bool reported = false;
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), &reported);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_widget_show_all(window);

  gtk_main();
  return 0;
}

#include "maintenance/ui/clearfrm.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <glibmm/convert.h>
#include <gtkmm/cssprovider.h>

#include <utility>

#include "log/handler_errors.h"
#include "log/write_log.h"
#include "login/login_form_setup.h"
#include "maintenance/maintenance_words.h"
#include "maintenance/page_source_dump.h"
#include "platform/clock.h"
#include "startup/launcher_profile.h"
#include "ui/open_outside.h"
#include "util/random_number.h"

namespace gamelogin {
namespace {

constexpr int kClientWidth = 318;
constexpr int kClientHeight = 231;

// Small controls in a small font, so that every element fits the place it was given. The
// rules name the dialog's own class, so no other window changes.
constexpr const char* kStyle = R"(
.clearfrm, .clearfrm * { font-family: Tahoma, sans-serif; font-size: 8pt; }
.clearfrm checkbutton { padding: 0; }
.clearfrm check { min-width: 13px; min-height: 13px; margin: 0 4px 0 0; }
.clearfrm entry { min-height: 0; padding: 0 3px; }
.clearfrm button { min-height: 0; padding: 0 4px; }
)";

Gdk::Rectangle ScreenGeometry() {
  auto display = Gdk::Display::get_default();
  Glib::RefPtr<Gdk::Monitor> monitor = display->get_primary_monitor();
  // Some display systems name no primary monitor; the first one stands in.
  if (!monitor) {
    monitor = display->get_monitor(0);
  }
  Gdk::Rectangle geometry;
  monitor->get_geometry(geometry);
  return geometry;
}

// A size request is a minimum in GTK, so a widget whose own minimum is larger still outgrows its
// place.
void Place(Gtk::Fixed& form, Gtk::Widget& widget, int left, int top, int width, int height) {
  widget.set_size_request(width, height);
  form.put(widget, left, top);
}

}  // namespace

Tclearfrm::Tclearfrm(ClearFormServices services) : services_(std::move(services)) {
  set_title("清理缓存");
  set_resizable(false);
  set_modal(true);
  set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
  set_skip_taskbar_hint(true);
  auto style = Gtk::CssProvider::create();
  style->load_from_data(kStyle);
  Gtk::StyleContext::add_provider_for_screen(get_screen(), style,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // Without this class no rule of kStyle would match the dialog.
  get_style_context()->add_class("clearfrm");

  form_.set_size_request(kClientWidth, kClientHeight);
  add(form_);
  Place(form_, chkclearIE, 24, 16, 129, 17);
  Place(form_, chkclearFlash, 176, 16, 121, 17);
  Place(form_, lblHitt, 24, 49, 264, 39);
  lblHitt.set_xalign(0);
  lblHitt.set_yalign(0);
  Place(form_, edtYes, 24, 111, 121, 21);
  // An entry by default asks for more room than this place has; one character lowers its minimum
  // so that the 121 pixels decide.
  edtYes.set_width_chars(1);
  Place(form_, btnclear, 176, 111, 97, 32);
  Place(form_, mmoLogFrame_, 2, 149, 313, 79);
  mmoLogFrame_.set_shadow_type(Gtk::SHADOW_IN);
  mmoLogFrame_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  mmoLogFrame_.add(mmoLog);
  mmoLog.set_editable(false);
  mmoLog.set_cursor_visible(false);
  chkclearIE.set_active(false);
  chkclearFlash.set_active(true);
  btnclear.set_sensitive(false);
  form_.show_all();

  edtYes.signal_changed().connect([this] { edtYesChange(); });
  btnclear.signal_clicked().connect([this] { btnclearClick(); });
  FormCreate();
}

void Tclearfrm::FormCreate() {
  const Gdk::Rectangle screen = ScreenGeometry();
  // With several monitors the chosen one need not start at 0,0, so its origin is added to the
  // centred offset.
  move(screen.get_x() + CenteredOrigin(screen.get_width(), kClientWidth),
       screen.get_y() + CenteredOrigin(screen.get_height(), kClientHeight));
  const LauncherTexts& texts = Texts();
  chkclearIE.set_label(texts.TxtCleanBrowser);
  chkclearFlash.set_label(texts.TxtCleanFlash);
  lblHitt.set_text(texts.TxtCleanConfirm);
  btnclear.set_label(texts.TxtCleanCaption);
}

void Tclearfrm::ShowModal(Gtk::Window* owner) {
  if (owner != nullptr) {
    set_transient_for(*owner);
  }
  // A dialog that is already visible is only raised: on_show does not run again, so the typed text
  // and the button's state stay.
  if (!get_visible()) {
    show();
  }
  // The login window keeps itself in the topmost band and raises itself when activated:
  // the dialog joins that band and goes above it, as a dialog above its owner.
  set_keep_above(true);
  // The GDK window exists only once the dialog has been realized.
  if (auto window = get_window()) {
    window->raise();
    window->focus(GDK_CURRENT_TIME);
  }
}

void Tclearfrm::on_show() {
  // Resets the controls before the base class shows the window, so old input never appears.
  FormShow();
  Gtk::Window::on_show();
}

void Tclearfrm::FormShow() {
  btnclear.set_sensitive(false);
  edtYes.set_text("");
}

bool Tclearfrm::on_delete_event(GdkEventAny*) {
  // The dialog lives as long as the launcher: closing only hides it.
  hide();
  // true stops GTK's default handling, which would destroy the window.
  return true;
}

void Tclearfrm::edtYesChange() {
  GameWindowApi* game = services_.Game;
  const bool in_game = services_.Session != nullptr && services_.Session->InGame;
  WordSituation situation;
  situation.GameRunning =
      game != nullptr && game->GameShowing() && !game->GameUrl().empty() && in_game;
  situation.LoginReady = services_.Login != nullptr && services_.Login->get_visible() &&
                         services_.LoginBrowser != nullptr && !in_game;
  const WordActions actions = DecideMaintenanceWord(edtYes.get_text().raw(), situation);

  if (actions.EnableButton) {
    btnclear.set_sensitive(true);
  }
  if (actions.ClearField) {
    edtYes.set_text("");
  }
  if (actions.SaveGameSource) {
    SavePageSource(game->GameBrowser(), kGameSourceDump);
  }
  if (actions.SaveLoginSource) {
    SavePageSource(*services_.LoginBrowser, kLoginSourceDump);
  }
  if (actions.PlaceGame) {
    PlaceGameWindow();
  }
  if (actions.ToggleDebugKeys && services_.Keys != nullptr) {
    services_.Keys->Toggle();
  }
  if (actions.OpenHosts && services_.OpenHosts) {
    services_.OpenHosts();
  }
  if (actions.OpenTempFolder) {
    OpenTempFolder();
  }
}

void Tclearfrm::SavePageSource(WebBrowser& browser, const char* path) {
  // The callback captures just the path, a pointer to a string constant, and not the dialog, so it
  // does not matter whether the dialog still exists when the answer comes.
  browser.GetPageSource([path](const ScriptResult& result) {
    if (!result.ok) {
      Log(std::string("page source not read for ") + path + ": " + result.error);
    } else if (const Result<void> saved = SavePageSourceDump(path, result.value); !saved) {
      ReportFailure("page source save", saved.Error());
    }
  });
}

void Tclearfrm::PlaceGameWindow() {
  const Gdk::Rectangle screen = ScreenGeometry();
  // Reached only through PlaceGame, which needs a running game, so Game is not null.
  services_.Game->MoveGame(
      SizeWordBounds(screen.get_width(), screen.get_height(), services_.ParamFile));
}

void Tclearfrm::OpenTempFolder() {
  if (services_.TempFolder.empty()) {
    return;
  }
  try {
    // filename_to_uri throws for a path that is not absolute; the failure is logged and the dialog
    // carries on.
    OpenOutside("temporary folder", Glib::filename_to_uri(services_.TempFolder));
  } catch (const Glib::Error& error) {
    Log("temporary folder not opened: " + error.what().raw());
  }
}

void Tclearfrm::btnclearClick() {
  const std::string script_path =
      services_.TempFolder + CleanShellScriptName(TickCount(), RandomBelowInt32Max());
  btnclear.set_sensitive(false);
  edtYes.set_text("");
  const CleanChoice choice{chkclearIE.get_active(), chkclearFlash.get_active()};
  AddLogLines(CleanLinesAtStart(choice, Texts()));
  if (choice.Flash && services_.ClearFlashSharedObjects) {
    services_.ClearFlashSharedObjects();
  }
  if (!choice.Browser || !services_.ClearBrowserCache) {
    FinishCleaning(choice, script_path, BrowserCacheOutcome(int64_t{0}));
    return;
  }
  services_.ClearBrowserCache([alive = std::weak_ptr<Tclearfrm*>(self_), choice,
                               script_path](const BrowserCacheOutcome& outcome) {
    if (const auto self = alive.lock()) {
      (*self)->FinishCleaning(choice, script_path, outcome);
    }
  });
}

void Tclearfrm::FinishCleaning(const CleanChoice& choice, const std::string& script_path,
                               const BrowserCacheOutcome& outcome) {
  AddLogLines(CleanLinesAfterBrowserCache(choice, outcome, Texts()));
  if (const Result<void> started =
          RunCleanScript(script_path, choice, services_.BrowserCacheFolder, services_.HomeFolder,
                         services_.StartScript ? services_.StartScript : StartDetached);
      !started) {
    ReportFailure("clear cache", started.Error());
  }
}

void Tclearfrm::AddLogLines(const std::vector<std::string>& lines) {
  Glib::RefPtr<Gtk::TextBuffer> buffer = mmoLog.get_buffer();
  for (const std::string& line : lines) {
    // The line break goes before each line except the first in an empty buffer, so "a" and "b"
    // become "a\nb" with no blank line at the end.
    buffer->insert(buffer->end(), buffer->size() == 0 ? line : "\n" + line);
  }
  // scroll_to follows the insert mark, so the cursor has to be at the end first for the newest
  // line to come into view.
  buffer->place_cursor(buffer->end());
  mmoLog.scroll_to(buffer->get_insert());
}

}  // namespace gamelogin

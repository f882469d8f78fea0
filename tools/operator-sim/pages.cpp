#include "pages.h"

#include <string_view>

#include "web_text.h"

namespace operator_sim {
namespace {

// Inlined through the {{style}} slot of the login, server list and AIR pages; the game page has
// its own rules. It is markup already, so it must go in without escaping.
constexpr std::string_view kStyle = R"html(<style>
:root{color-scheme:dark;--gold:#f2c46d;--ink:#e9eef7;--dim:#9fb0c8}
*{box-sizing:border-box}
body{margin:0;min-height:100vh;font:15px/1.5 "Noto Sans CJK SC","Noto Sans",sans-serif;color:var(--ink);
background:radial-gradient(circle at 30% 20%,#2b3f6b,#0d1426 70%);display:flex;align-items:center;justify-content:center}
.card{width:min(420px,92vw);padding:28px 32px;border-radius:16px;background:rgba(12,20,40,.78);
box-shadow:0 10px 40px rgba(0,0,0,.5);border:1px solid rgba(242,196,109,.35)}
h1{margin:0;font-size:30px;letter-spacing:2px;color:var(--gold)}
.sub{margin:2px 0 18px;color:var(--dim)}
label{display:block;margin:12px 0 4px;color:var(--dim)}
input{width:100%;padding:9px 11px;border-radius:8px;border:1px solid #3c5078;background:#0b1224;color:var(--ink);font-size:15px}
button,.btn{display:inline-block;margin-top:18px;padding:9px 18px;border:0;border-radius:8px;cursor:pointer;
background:linear-gradient(#f6d58d,#d9a441);color:#2a1c03;font-weight:bold;text-decoration:none;font-size:14px}
.zones{list-style:none;padding:0;margin:8px 0 0}
.zones a{display:flex;justify-content:space-between;margin:8px 0;padding:11px 14px;border-radius:10px;
background:rgba(255,255,255,.06);color:var(--ink);text-decoration:none;border:1px solid transparent}
.zones a:hover{border-color:var(--gold)}
.zones small{color:var(--dim)}
.note{margin-top:16px;font-size:12px;color:var(--dim)}
</style>)html";

// The result is encoded as a URL but not yet for HTML, so callers pass it through HtmlEscape
// before it goes into an href. Zone 7 and account bob give the query "zoneid=7&uid=bob&sign=demo".
std::string ZoneLink(const Settings& settings, const std::string& zone_id, const std::string& uid) {
  return settings.LoginOrigin() + "/ravn/game/game_gameboot.php?zoneid=" + UrlEncode(zone_id) +
         "&uid=" + UrlEncode(uid) + "&sign=demo";
}

// Here the account travels as qid, not uid, and the zone appears twice: zone 7 gives
// "thisdomain=s7.demo" and "zoneid=7". As with ZoneLink, the caller still has to escape the result
// for HTML.
std::string AirLink(const Settings& settings, const std::string& zone_id, const std::string& uid) {
  return settings.LoginOrigin() + "/ravn/game/game_airgameboot.php?pid=4417&qid=" + UrlEncode(uid) +
         "&thisdomain=s" + UrlEncode(zone_id) + ".demo&zoneid=" + UrlEncode(zone_id) +
         "&agent=4417";
}

// Has no account parameter, and the login address answers with the form when that is missing. That
// is why the same URL works as the form's action and as the log-out link.
std::string LoginUrl(const Settings& settings) {
  return settings.LoginOrigin() + "/ravn/login/index.php";
}

// With report-input, a script that tells the test what the page saw: each press, context
// menu, key and field edit becomes a request for /ravn/report.gif (page, event, details and
// a running count, so that the order and anything in between can be read from the log).
// Each request waits for the one before, so they reach the log in the order of the events.
// "ready" comes first, once the page can report; the game page then puts the caret at the
// end of its text field.
std::string InputReportScript(const Settings& settings, std::string_view page) {
  if (!settings.report_input) {
    // An empty text fills the {{report}} slot with nothing, so the page carries no listeners at
    // all.
    return "";
  }
  // The listeners run in the capture phase, so they see an event before the handlers of the
  // element it is meant for. The number and the query text are fixed when the event happens, not
  // when its request is sent, and a failed request is swallowed so that later ones still go out.
  // Counting starts at 1 on each page load. The readyState test covers a script that runs after
  // the load event, which would otherwise never report "ready".
  constexpr std::string_view kScript = R"html(<script>
(function () {
  const page = {{page}};
  let count = 0, sent = Promise.resolve();
  function report(fields) {
    let query = "page=" + page + "&n=" + (++count);
    for (const name in fields) query += "&" + name + "=" + encodeURIComponent(fields[name]);
    sent = sent.then(() => fetch("/ravn/report.gif?" + query, {cache: "no-store"})).catch(() => {});
  }
  function keyName(e) { return (e.ctrlKey ? "ctrl+" : "") + e.key; }
  addEventListener("mousedown", e => report({ev: "mousedown", button: e.button}), true);
  addEventListener("contextmenu", e => report({ev: "contextmenu", button: e.button}), true);
  addEventListener("keydown", e => report({ev: "keydown", key: keyName(e)}), true);
  addEventListener("input", e => report({ev: "value", id: e.target.id, value: e.target.value}), true);
  addEventListener("focusin", e => report({ev: "focus", id: e.target.id || e.target.tagName}), true);
  function ready() {
    const field = document.getElementById("player");
    if (field) {
      field.focus();
      field.setSelectionRange(field.value.length, field.value.length);
    }
    report({ev: "ready"});
  }
  if (document.readyState === "complete") ready(); else addEventListener("load", ready);
})();
</script>)html";
  // The script puts the page name into the query without encoding it, so it must stay a plain word
  // like "login", "servers" or "game".
  return Fill(kScript, {{"page", JsString(page)}});
}

// The markup that published a movie then: the ActiveX control's <object> for Internet
// Explorer, with the plug-in's <embed> inside it for every other browser.
std::string GameMovieMarkup(const Settings& settings, const std::string& zone_id,
                            const std::string& uid) {
  std::string flash_vars = "command=" + UrlEncode(settings.LoginOrigin() +
                                                  "/ravn/game/client_command.html?") +
                           "&account=" + UrlEncode(uid) + "&zone=" + UrlEncode(zone_id);
  if (settings.report_input) {
    flash_vars += "&report=" + UrlEncode(settings.LoginOrigin() + "/ravn/report.gif");
  }
  constexpr std::string_view kMarkup =
      R"html(<object classid="clsid:d27cdb6e-ae6d-11cf-96b8-444553540000" width="{{width}}" height="{{height}}" id="qelmara" align="middle">
<param name="movie" value="{{movie}}"><param name="quality" value="high"><param name="bgcolor" value="#{{background}}">
<param name="allowScriptAccess" value="sameDomain"><param name="flashvars" value="{{flash_vars}}">
<embed src="{{movie}}" quality="high" bgcolor="#{{background}}" width="{{width}}" height="{{height}}" name="qelmara" align="middle"
 allowScriptAccess="sameDomain" flashvars="{{flash_vars}}" type="application/x-shockwave-flash" pluginspage="{{installer}}">
</object>)html";
  return Fill(kMarkup,
              {{"width", std::to_string(OPERATOR_SIM_GAME_MOVIE_WIDTH)},
               {"height", std::to_string(OPERATOR_SIM_GAME_MOVIE_HEIGHT)},
               {"background", OPERATOR_SIM_GAME_MOVIE_BACKGROUND},
               {"movie", HtmlEscape(settings.LoginOrigin() + "/ravn/game/qelmara.swf")},
               {"flash_vars", HtmlEscape(flash_vars)},
               {"installer", HtmlEscape(settings.ResourceOrigin() + "/ravnwd/flashplayer_setup.exe")}});
}

}  // namespace

// An empty notice selects the default demo text; the login handler passes its own when the account
// is missing. With auto_login set, the script fills in both fields and submits after 300 ms; an
// empty setting is a false value in JavaScript, so the form waits for the user. The post handler
// reads only the account field, so the password typed makes no difference.
std::string LoginPage(const Settings& settings, const std::string& notice) {
  // The form posts, so the password never appears in an address (the launcher logs
  // every address it sees).
  constexpr std::string_view kPage = R"html(<!doctype html>
<html lang="zh"><head><meta charset="utf-8"><title>Qelmara · 登录 Login</title>{{style}}
<link rel="stylesheet" href="/ravn/login/site.css"></head>
<body><main class="card">
<h1>Qelmara</h1><p class="sub">账号登录 · Sign in</p>
<form id="login" method="post" action="{{action}}">
<label for="loginexeaccount">账号 Account</label>
<input id="loginexeaccount" name="loginexeaccount" autocomplete="username" required>
<label for="password">密码 Password</label>
<input id="password" type="password" name="password" autocomplete="current-password">
<button type="submit">登录 Log in</button>
</form>
<p class="note">{{notice}}</p>
</main>
<script>
const autoLogin = {{auto}};
if (autoLogin) {
  document.getElementById("loginexeaccount").value = autoLogin;
  document.getElementById("password").value = "demo";
  setTimeout(() => document.getElementById("login").submit(), 300);
}
</script>{{report}}</body></html>
)html";
  // The action and the notice stand in markup and are escaped for it, while auto must become a
  // quoted JavaScript literal. The style and the report script are finished markup and go in
  // unchanged.
  return Fill(kPage, {{"style", std::string(kStyle)},
                      {"action", HtmlEscape(LoginUrl(settings))},
                      {"notice", HtmlEscape(notice.empty() ? "演示站点：任何账号密码都可登录。 "
                                                             "Demo site: any account works."
                                                           : notice)},
                      {"auto", JsString(settings.auto_login)},
                      {"report", InputReportScript(settings, "login")}});
}

// Served at its own address with a one-day cache lifetime and linked from the login page, which
// gives that page a resource the browser can keep, unlike the inline style.
std::string LoginSiteStyle() {
  return "h1{text-shadow:0 1px 2px rgba(0,0,0,.6)}\n";
}

// The read-only account field has the same id and name as the field of the login form. The script
// finds its target by element id: an auto_zone of "7" looks for "zone-7", while "air" selects the
// AIR entry. If no such element exists, the page just stays open. The id format must therefore
// match the one built in the loop below.
std::string ServerListPage(const Settings& settings, const std::string& account) {
  constexpr std::string_view kPage = R"html(<!doctype html>
<html lang="zh"><head><meta charset="utf-8"><title>Qelmara · 选择服务器 Servers</title>{{style}}</head>
<body><main class="card">
<h1>Qelmara</h1><p class="sub">欢迎 Welcome, {{account}}</p>
<label for="loginexeaccount">当前账号 Account</label>
<input id="loginexeaccount" name="loginexeaccount" value="{{account}}" readonly>
<ul class="zones">{{zones}}
<li><a id="air" href="{{air}}">AIR 客户端 · AIR client <small>zone {{air_zone}}</small></a></li>
</ul>
<a class="btn" href="{{logout}}">退出 Log out</a>
</main>
<script>
const autoZone = {{auto}};
if (autoZone) {
  const link = document.getElementById(autoZone === "air" ? "air" : "zone-" + autoZone);
  if (link) setTimeout(() => { location.href = link.href; }, 300);
}
</script>{{report}}</body></html>
)html";
  // The list has a variable length, so it is put together here and fills one slot. Its parts are
  // escaped one by one; escaping the finished list again would show the tags as text.
  std::string zones;
  for (const auto& zone : settings.zones) {
    // The link is escaped twice for two readers: UrlEncode protects its parameters, and HtmlEscape
    // then protects the whole URL inside the attribute.
    zones += "\n<li><a id=\"zone-" + HtmlEscape(zone.id) + "\" href=\"" +
             HtmlEscape(ZoneLink(settings, zone.id, account)) + "\">" + HtmlEscape(zone.name) +
             " <small>zone " + HtmlEscape(zone.id) + "</small></a></li>";
  }
  // The AIR entry opens the last zone of the list, so zones 1, 3 and 7 give 7. Without this test,
  // back() on an empty list would be undefined behaviour.
  const std::string air_zone = settings.zones.empty() ? "1" : settings.zones.back().id;
  // The account slot occurs both in text and in a quoted attribute, and one escaped value serves
  // both.
  return Fill(kPage, {{"style", std::string(kStyle)},
                      {"account", HtmlEscape(account)},
                      {"zones", zones},
                      {"air", HtmlEscape(AirLink(settings, air_zone, account))},
                      {"air_zone", HtmlEscape(air_zone)},
                      {"logout", HtmlEscape(LoginUrl(settings))},
                      {"auto", JsString(settings.auto_zone)},
                      {"report", InputReportScript(settings, "servers")}});
}

// What a hostile game page does to the launcher hosting it, without a click, every few
// milliseconds while it is shown: changes its own address (a game start address for another
// zone each time), loads frames with game start addresses, opens pop-ups, and sends client
// commands with 10 KB addresses that ask for the resource helper. The frames load the game
// page too: only the top document storms, so the number of frames stays bounded.
std::string HostileGameScript(const Settings& settings) {
  constexpr std::string_view kScript = R"html(<script>
if (window === window.top) {
  const boot = {{zone_base}}, commandBase = {{command_base}}, pop = {{pop}};
  const filler = "a".repeat(10000);
  let n = 0;
  setInterval(() => {
    n++;
    location.hash = "zoneid=" + n + "&game_gameboot.php?zoneid=" + n;
    const frame = document.createElement("iframe");
    frame.style.display = "none";
    frame.src = boot + (100 + n % 50) + "&uid=storm";
    document.body.appendChild(frame);
    setTimeout(() => frame.remove(), 200);
    window.open(pop + n, "_blank");
    window.open(commandBase + "restart=1&x=" + filler + n, "_blank");
  }, 20);
}
</script>)html";
  return Fill(
      kScript,
      {{"zone_base", JsString(settings.LoginOrigin() + "/ravn/game/game_gameboot.php?zoneid=")},
       {"command_base", JsString(settings.LoginOrigin() + "/ravn/game/client_command.html?")},
       {"pop", JsString(settings.LoginOrigin() + "/ravn/game/popup.html?n=")}});
}

std::string GamePage(const Settings& settings, const std::string& zone_id, const std::string& uid) {
  // The game is a Flash movie, published as pages of its time did: a script reads the
  // player's version the way swfobject did and writes the movie's markup only for a player
  // of 10 or later; without one the page keeps its notice with the installer's address.
  // A bar of buttons above it sends the launcher client commands through pop-up requests,
  // as the movie's own buttons do. The movie sits at a whole pixel below the bar (centred
  // only across, and the launcher's sizes are even), so that its stage maps onto screen
  // pixels one to one. The page's background is one flat colour on the root element alone,
  // as game pages of that time had it (their browsers drew no gradients): a browser that
  // composites without a graphics card repaints what lies under the movie at each of its
  // frames, and a flat colour costs next to nothing there where a gradient is worked out
  // again for every pixel (twice, were the body to carry a copy of it).
  constexpr std::string_view kPage = R"html(<!doctype html>
<html lang="zh"><head><meta charset="utf-8"><title>{{title}}</title>
<style>
html,body{margin:0;height:100%;overflow:hidden;font:13px sans-serif;color:#e9eef7}
html{background:#0b1530}
#bar{position:fixed;left:0;right:0;top:0;display:flex;flex-wrap:wrap;gap:6px;align-items:center;
padding:6px 10px;background:rgba(5,9,20,.7);border-bottom:1px solid rgba(242,196,109,.4)}
#bar b{color:#f2c46d;margin-right:8px}
#bar button,#bar a{padding:4px 10px;border-radius:6px;border:1px solid #4a5f8a;background:#17223d;
color:#e9eef7;cursor:pointer;text-decoration:none;font-size:13px}
#bar input{width:110px;padding:3px 6px;border-radius:6px;border:1px solid #4a5f8a;background:#0b1224;color:#e9eef7}
#stage{position:fixed;left:0;right:0;top:56px;bottom:0;display:flex;align-items:flex-start;justify-content:center}
.noflash{max-width:420px;padding:24px;border-radius:12px;background:rgba(12,20,40,.85);text-align:center}
.noflash a{color:#f2c46d}
</style></head>
<body>
<div id="bar"><b>{{title}}</b>
<button onclick="command('screen=1024*768')">1024×768</button>
<button onclick="command('screen=1280*720')">1280×720</button>
<button onclick="command('screen=full')">全屏 Full</button>
<button onclick="command('screen=0*0')">自由 Free</button>
<input id="player" value="Player" aria-label="player name">
<button onclick="tellPlayer()">告知角色 Tell player</button>
<button onclick="command('restart=1')">重启助手 Restart helper</button>
<a id="switch" href="{{switch_url}}">换区 Zone {{switch_zone}}</a>
<a id="back" href="{{login}}">返回登录 Back to login</a>
<span>分数 Score <span id="score">-</span></span>
</div>
<div id="stage"><div id="game" class="noflash">
<p>本游戏需要 Flash Player 10 或更高版本。<br>This game needs Flash Player 10 or later.</p>
<p><a href="{{installer}}">获取 Flash Player · Get Flash Player</a></p>
</div></div>
<script>
const zone = {{zone}}, account = {{account}}, commandBase = {{command_base}};
function command(query) { window.open(commandBase + query, "_blank"); }
function tellPlayer() {
  const name = document.getElementById("player").value;
  command("account=" + encodeURIComponent(account) + "&server=" + encodeURIComponent(zone) +
          "&playername=" + encodeURIComponent(name));
}
// Commands queued by the test harness, run one after another: a client-command query,
// "back" (to the login page) or "zone:N" (another game start).
const queued = {{auto}}.split(";").filter(s => s.length > 0);
function runQueued() {
  const next = queued.shift();
  if (next === undefined) return;
  if (next === "back") { location.href = document.getElementById("back").href; return; }
  if (next.startsWith("zone:")) {
    location.href = {{zone_base}} + encodeURIComponent(next.slice(5)) + "&uid=" + encodeURIComponent(account);
    return;
  }
  command(next);
  setTimeout(runQueued, 600);
}
setTimeout(runQueued, 600);

// The player's version, [major, minor, release]: from the plug-in's description
// ("Shockwave Flash 32.0 r0") where the browser lists one and its type is enabled, else from
// the ActiveX control's $version ("WIN 10,0,45,2"); [0, 0, 0] without a player.
function flashPlayerVersion() {
  const plugin = navigator.plugins && navigator.plugins["Shockwave Flash"];
  const type = navigator.mimeTypes && navigator.mimeTypes["application/x-shockwave-flash"];
  if (plugin && typeof plugin.description === "string" && !(type && !type.enabledPlugin)) {
    const words = plugin.description.replace(/^.*\s+(\S+\s+\S+$)/, "$1");
    return [parseInt(words.replace(/^(.*)\..*$/, "$1"), 10),
            parseInt(words.replace(/^.*\.(.*)\s.*$/, "$1"), 10),
            /[a-zA-Z]/.test(words) ? parseInt(words.replace(/^.*[a-zA-Z]+(.*)$/, "$1"), 10) : 0];
  }
  if (typeof window.ActiveXObject !== "undefined") {
    try {
      const parts = new ActiveXObject("ShockwaveFlash.ShockwaveFlash").GetVariable("$version")
                        .split(" ")[1].split(",");
      return [parseInt(parts[0], 10), parseInt(parts[1], 10), parseInt(parts[2], 10)];
    } catch (e) {}
  }
  return [0, 0, 0];
}
function hasPlayerVersion(wanted) {
  const have = flashPlayerVersion();
  for (let i = 0; i < 3; i++) {
    if (have[i] !== wanted[i]) return have[i] > wanted[i];
  }
  return true;
}
if (hasPlayerVersion([10, 0, 0])) document.getElementById("game").outerHTML = {{movie}};

// What the movie asks of the page, and what it tells it (ExternalInterface).
function qelmaraPlayerName() { return document.getElementById("player").value; }
function qelmaraMovieReady(score) { document.getElementById("score").textContent = score; }
function qelmaraMovieScored(score) { document.getElementById("score").textContent = score; }
</script>{{report}}{{hostile}}</body></html>
)html";
  const Zone* zone = settings.FindZone(zone_id);
  const std::string title = zone ? zone->name : "Qelmara " + zone_id + "区";
  std::string switch_zone = "7";
  for (const auto& other : settings.zones) {
    if (other.id != zone_id) {
      switch_zone = other.id;
      break;
    }
  }
  const std::string zone_base = settings.LoginOrigin() + "/ravn/game/game_gameboot.php?zoneid=";
  return Fill(kPage, {{"title", HtmlEscape(title)},
                      {"switch_url", HtmlEscape(ZoneLink(settings, switch_zone, uid))},
                      {"switch_zone", HtmlEscape(switch_zone)},
                      {"login", HtmlEscape(LoginUrl(settings))},
                      {"installer", HtmlEscape(settings.ResourceOrigin() +
                                               "/ravnwd/flashplayer_setup.exe")},
                      {"zone", JsString(zone_id)},
                      {"account", JsString(uid)},
                      {"command_base",
                       JsString(settings.LoginOrigin() + "/ravn/game/client_command.html?")},
                      {"zone_base", JsString(zone_base)},
                      {"auto", JsString(settings.auto_command)},
                      {"movie", JsString(GameMovieMarkup(settings, zone_id, uid))},
                      {"report", InputReportScript(settings, "game")},
                      {"hostile", settings.hostile_game ? HostileGameScript(settings) : ""}});
}

// Shows the request target it was opened with, so the start parameters can be read on the page.
// That text comes from the request and has to be escaped before it is shown.
std::string AirStartPage(const std::string& target) {
  constexpr std::string_view kPage = R"html(<!doctype html>
<html lang="zh"><head><meta charset="utf-8"><title>Qelmara AIR</title>{{style}}</head>
<body><main class="card"><h1>Qelmara AIR</h1>
<p class="sub">请使用 AIR 客户端进入游戏。 Please enter the game with the AIR client.</p>
<p class="note">{{target}}</p></main></body></html>
)html";
  return Fill(kPage, {{"style", std::string(kStyle)}, {"target", HtmlEscape(target)}});
}

// The query is shown as it arrived, with its percent-encoding still in place. The page closes
// itself after 1.5 seconds, which browsers allow for a window opened by a script.
std::string ClientCommandPage(const std::string& query) {
  // Only an ordinary browser ever loads this: the launcher intercepts the pop-up.
  constexpr std::string_view kPage = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>client command</title></head>
<body><p>Client command: <code>{{query}}</code></p>
<script>setTimeout(() => window.close(), 1500);</script></body></html>
)html";
  return Fill(kPage, {{"query", HtmlEscape(query)}});
}

std::string FlashCheckPage(const Settings& settings) {
  // The check of the Flash era: the player's plug-in entry read the way swfobject reads it
  // (navigator.plugins and navigator.mimeTypes, "Shockwave Flash 32.0 r0" as [32,0,0]),
  // compared with the version the game needs. A player that is missing or too old is
  // reported the way the launcher expects: by navigating away to the installer address
  // with what was found in the query. A player that passes is told to the site with a
  // request that is no navigation. With the switch on, the page reports the old player of
  // the settings whatever it finds.
  constexpr std::string_view kPage = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Flash check</title>
<script>
function flashPlayerVersion() {
  var plugin = navigator.plugins && navigator.plugins["Shockwave Flash"];
  var mime = navigator.mimeTypes && navigator.mimeTypes["application/x-shockwave-flash"];
  if (!plugin || !plugin.description || !mime || !mime.enabledPlugin) return null;
  var d = plugin.description.replace(/^.*\s+(\S+\s+\S+$)/, "$1");
  return [parseInt(d.replace(/^(.*)\..*$/, "$1"), 10),
          parseInt(d.replace(/^.*\.(.*)\s.*$/, "$1"), 10),
          /[a-zA-Z]/.test(d) ? parseInt(d.replace(/^.*[a-zA-Z]+(.*)$/, "$1"), 10) : 0];
}
var required = [11, 0, 0];
var found = flashPlayerVersion();
var passes = found !== null && (found[0] > required[0] ||
    (found[0] === required[0] && (found[1] > required[1] ||
     (found[1] === required[1] && found[2] >= required[2]))));
var report = {{report}};
if (!report && !passes) {
  report = "/ravnwd/flashplayer_setup.exe?fls_v=" + (found ? found.join(".") : "") +
           "&fls_rv=" + (found ? "LNX%20" + found.join(",") : "") +
           "&fls_has=" + (found ? "1" : "0");
}
</script></head>
<body><p id="verdict"></p>
<script>
document.getElementById("verdict").textContent =
    report ? "Flash player too old or missing" : "Flash player OK: " + found.join(",");
if (report) setTimeout(function () { location.href = report; }, 200);
else fetch("/ravnwd/flashcheck_passed?found=" + found.join(","));
</script></body></html>
)html";
  std::string report;
  if (settings.flash_old) {
    auto blanks_escaped = [](const std::string& text) {
      std::string out;
      for (char c : text) {
        out += c == ' ' ? std::string("%20") : std::string(1, c);
      }
      return out;
    };
    report = settings.ResourceOrigin() +
             "/ravnwd/flashplayer_setup.exe?fls_v=" + blanks_escaped(settings.flash_version) +
             "&fls_rv=" + blanks_escaped(settings.flash_rv) + "&fls_has=1";
  }
  return Fill(kPage, {{"report", JsString(report)}});
}

std::string FlashInstallerPage() {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Flash</title></head>"
         "<body><p>This demo site has no player installer.</p></body></html>\n";
}

// A known zone gives code 1 and its name, an unknown one code 0 and an empty name. The elements
// are the same in both cases, so a reader finds server_name either way.
std::string ServerInfoXml(const Settings& settings, const std::string& zone_id) {
  const Zone* zone = settings.FindZone(zone_id);
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result>\n";
  xml += zone ? "  <code>1</code>\n" : "  <code>0</code>\n";
  // The parentheses are needed because "+" binds tighter than "?:". The name is escaped since a
  // bare "<" or "&" would make the XML malformed.
  xml += "  <server_name>" + (zone ? HtmlEscape(zone->name) : std::string()) + "</server_name>\n";
  xml += "</result>\n";
  return xml;
}

}  // namespace operator_sim

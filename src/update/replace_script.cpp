#include "update/replace_script.h"

#include <string>

namespace gamelogin {
namespace {

// Stands inside single quotes in the sh script, where the shell does not expand it to file names,
// so it must not contain a single quote itself.
constexpr std::string_view kStars = "************************************************";

// Every value comes from outside the script's text: it is only ever expanded inside
// double quotes, so blanks, quotes, "$", "%", "&" and line breaks in paths stay data.
constexpr std::string_view kShellHead = R"(#!/bin/sh
# Installs a downloaded launcher build. The launcher writes this script, starts it and
# ends at once. Parameters: 1 log file, 2 launcher process id, 3 launcher program file
# name, 4 downloaded build, 5 launcher program file, 6 temporary folder, 7 client id.

# Lengths and comparisons count bytes, as the kernel does.
export LC_ALL=C
nl='
'

# Everything below is appended to the launcher's log; without a usable log it still runs.
if true >>"$1"; then
  exec >>"$1" 2>&1
fi
)";

constexpr std::string_view kShellStop = R"('

# The launcher ends itself right after starting this script; give it a moment, then stop
# it for certain, but never a process of another user that got the same id meanwhile.
n=0
while [ "$n" -lt 20 ] && kill -0 "$2" 2>/dev/null; do
  sleep 0.1
  n=$((n + 1))
done
if [ -O "/proc/$2" ]; then
  kill -KILL "$2"
fi

# Then every other process of this user that runs a program file of the same name.
kill_by_name() {
  # The kernel keeps the first 15 bytes of a program's name as the process name: reading
  # it costs nothing, while the full path costs a process per candidate. A line read
  # ends at a line break, so only the part before one can be compared.
  short=$1
  while [ ${#short} -gt 15 ]; do
    short=${short%?}
  done
  short=${short%%"$nl"*}
  for proc in /proc/[0-9]*; do
    pid=${proc#/proc/}
    if [ "$pid" = "$$" ] || [ ! -O "$proc" ]; then
      continue
    fi
    IFS= read -r comm 2>/dev/null <"$proc/comm" || continue
    [ "$comm" = "$short" ] || continue
    # The "x" keeps line breaks at the end of the path; readlink adds one more.
    exe=$(readlink "$proc/exe" 2>/dev/null && echo x) || continue
    exe=${exe%??}
    exe=${exe% (deleted)}
    if [ "${exe##*/}" = "$1" ]; then
      echo "kill $pid"
      kill -KILL "$pid"
    fi
  done
}
kill_by_name "$3"
kill_by_name "$3"
)";

// Only with restart, before anything is stopped.
constexpr std::string_view kShellEndEarlierWatch = R"(
# The previous build that an earlier install kept goes first: this install stops the
# build that it was kept for, which must not read as that build failing to start.
prev="$6aa_$7_previous_build"
rm -f -- "$prev" "$6aa_$7_rolled_back"
)";

// Only with restart, where the script watches the new build start.
constexpr std::string_view kShellKeepPrevious = R"(
# The build in place now is kept until the new one has shown its login page, so that a
# new build that cannot start gives way to it; one previous build, never more.
if cp -p -- "$5" "$prev.new" && mv -f -- "$prev.new" "$prev"; then
  echo "kept the previous build"
else
  rm -f -- "$prev.new" "$prev"
  echo "previous build not kept"
fi
)";

constexpr std::string_view kShellCopy = R"(
case $5 in
  */*) dir=${5%/*} ;;
  *) dir=. ;;
esac
dir=${dir:-/}
# Copies $1 beside the program file $3 and renames it over it, with the mode of $2 (else
# 0755): the program file is never seen half-written, and a failed copy leaves it as it
# was.
put_in_place() {
  tmp=$(mktemp "$dir/.gamelogin-install.XXXXXX" && echo x) || return 1
  tmp=${tmp%??}
  if cp -- "$1" "$tmp" && { chmod --reference="$2" -- "$tmp" || chmod 0755 -- "$tmp"; } &&
    sync -- "$tmp" && mv -f -- "$tmp" "$3"; then
    return 0
  fi
  rm -f -- "$tmp"
  return 1
}

echo "start copy file"
copied=
if put_in_place "$4" "$5" "$5"; then
  echo "copied"
  copied=1
else
  # A build that could not be put in place stays, with the state file that names it, so
  # that a later start can install it.
  echo "copy failed: $5 was not replaced; the build stays in $4"
fi
echo "end copy file"
)";

constexpr std::string_view kShellTail1 = R"(
if [ -n "$copied" ]; then
  rm -f -- "$4"
fi
echo ')";

constexpr std::string_view kShellTail2 = R"('
# The update temp files of this run and of every earlier one, once the build is in place.
if [ -n "$copied" ]; then
  for file in "$6"aa_*."$7".quorix.tmp; do
    if [ -e "$file" ]; then
      rm -f -- "$file"
    fi
  done
fi
)";

// Started in a session of its own with no terminal or log attached, in this script's
// working folder (the launcher's folder), after the clean-up: a build started earlier may
// already be downloading the next one. A new build with a kept previous one is watched:
// it proves itself by removing the kept copy once its login page has shown. One that
// ends abnormally before, or shows nothing within the start limit, is stopped with what it
// started, the previous build is put back as the new one was and started, and the reason
// is left for the previous build to log and record.
constexpr std::string_view kShellRestart = R"(
echo "start exe"
if [ -z "$copied" ]; then
  rm -f -- "$prev"
fi
status="${prev}_status"
rm -f -- "$status" "$status.new" "$status.pid"

# With the script's parameters.
watch_new_build() {
  # Only the subshell can wait for the build: it tells the build's id and, once the build
  # has ended, its exit status, so that no id the system may have reused is ever signalled.
  (
    setsid -- "$5" </dev/null >/dev/null 2>&1 &
    echo "$!" >"$status.pid"
    wait "$!"
    code=$?
    if [ -e "$prev" ]; then
      echo "$code" >"$status.new" && mv -f -- "$status.new" "$status"
    fi
  ) &
  watcher=$!
  why=
  n=0
  while [ -e "$prev" ]; do
    if [ -e "$status" ]; then
      code=$(cat -- "$status")
      if [ "$code" -gt 128 ] 2>/dev/null; then
        why="the new build was ended by signal $((code - 128)) before it showed its login page"
      elif [ "$code" != 0 ]; then
        why="the new build ended with status $code before it showed its login page"
      fi
      break
    fi
    if [ "$n" -ge $((start_limit * 5)) ]; then
      why="the new build did not show its login page within $start_limit s"
      pid=$(cat -- "$status.pid" 2>/dev/null)
      if [ -n "$pid" ] && [ ! -e "$status" ]; then
        # The build leads a process group of its own: what it started goes with it.
        kill -KILL "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null
      fi
      wait "$watcher"
      break
    fi
    sleep 0.2
    n=$((n + 1))
  done
  if [ -z "$why" ] && [ ! -e "$status" ]; then
    # The build runs on and has proven itself; nothing is left to wait for.
    kill "$watcher" 2>/dev/null
  fi
  rm -f -- "$status" "$status.new" "$status.pid"
  if [ -n "$why" ] && [ -e "$prev" ]; then
    echo "roll back: $why"
    if put_in_place "$prev" "$prev" "$5"; then
      printf '%s\n' "$why" >"$6aa_$7_rolled_back"
      rm -f -- "$prev"
      echo "rolled back: the previous build runs again"
      setsid -f -- "$5" </dev/null >/dev/null 2>&1
    else
      echo "roll back failed: $5 stays the new build"
    fi
  fi
}

if [ -e "$prev" ]; then
  watch_new_build "$@"
else
  setsid -f -- "$5" </dev/null >/dev/null 2>&1
fi
)";

}  // namespace

std::string ShellScriptName(std::string_view client_id) {
  return "aa_" + std::string(client_id) + "_update_quorix_self.sh";
}

std::vector<std::string> ScriptArguments(const ReplaceScriptValues& values) {
  return {values.LogFile,         std::to_string(values.ProcessId),
          values.ProgramFileName, values.TmpFile,
          values.ProgramPath,     values.TempFolder,
          values.ClientId};
}

std::string BatchParameterString(const ReplaceScriptValues& values) {
  std::string text;
  for (const std::string& value : ScriptArguments(values)) {
    text += " \"";
    text += value;
    text += '"';
  }
  return text;
}

std::string ShellScriptText(bool restart, std::chrono::seconds start_limit) {
  std::string text;
  text += kShellHead;
  if (restart) {
    text += kShellEndEarlierWatch;
  }
  text += "echo '";
  text += kStars;
  text += kShellStop;
  if (restart) {
    text += kShellKeepPrevious;
  }
  text += kShellCopy;
  text += kShellTail1;
  text += kStars;
  text += kShellTail2;
  if (restart) {
    text += "\nstart_limit=" + std::to_string(start_limit.count()) + "\n";
    text += kShellRestart;
  }
  return text;
}

}  // namespace gamelogin

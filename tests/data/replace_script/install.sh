#!/bin/sh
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
echo '************************************************'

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

# Copy beside the program file, then rename over it: the program file is never seen
# half-written, and a failed copy leaves the old program in place.
echo "start copy file"
case $5 in
  */*) dir=${5%/*} ;;
  *) dir=. ;;
esac
dir=${dir:-/}
copied=
if tmp=$(mktemp "$dir/.gamelogin-install.XXXXXX" && echo x); then
  tmp=${tmp%??}
  if cp -- "$4" "$tmp" && { chmod --reference="$5" -- "$tmp" || chmod 0755 -- "$tmp"; } &&
    sync -- "$tmp" && mv -f -- "$tmp" "$5"; then
    echo "copied"
    copied=1
  else
    rm -f -- "$tmp"
  fi
fi
# A build that could not be put in place stays, with the state file that names it, so
# that a later start can install it.
if [ -z "$copied" ]; then
  echo "copy failed: $5 was not replaced; the build stays in $4"
fi
echo "end copy file"

if [ -n "$copied" ]; then
  rm -f -- "$4"
fi
echo '************************************************'
# The update temp files of this run and of every earlier one, once the build is in place.
if [ -n "$copied" ]; then
  for file in "$6"aa_*."$7".quorix.tmp; do
    if [ -e "$file" ]; then
      rm -f -- "$file"
    fi
  done
fi

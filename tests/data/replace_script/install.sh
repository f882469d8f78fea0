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

#!/usr/bin/env bash
# A copy named like a development build asks whether to turn automatic update off and
# goes on with its start only once the question is answered.
source "$(dirname "$0")/lib/common.sh"
start_xvfb

start_launcher gamelogin

window=$(wait_for_window hint)
! log_has "initloaclparam(" || fail "the start went on before the question was answered"
press_keys "$window" Return
wait_for_log "initloaclparam("

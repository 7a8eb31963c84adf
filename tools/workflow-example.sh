#!/usr/bin/env bash
# The everyday workflow around a game session, as an example to copy and adapt. Run it in
# the directory that holds the game's files of the course:
#
#   workflow-example.sh COURSE GAME-COMMAND [GAME-ARGUMENTS...]
#
#   1. datemark saves the real date in DATE.TMP and sets a marker date, so that the
#      high-score entries of this session can be told apart later;
#   2. the game runs (GAME-COMMAND with its arguments);
#   3. yesno asks "Update statistics now (y/n)?"; on y, CARDBOOK COURSE sets the real date
#      again, writes it into the marked high-score entries, offers the session's rounds
#      for the records file and writes the three reports.
#
# Setting the date needs root or CAP_SYS_TIME. A time-sync service would put the real
# date back during play, so an active one is paused for the session (timedatectl
# set-ntp false) and switched on again when the script ends.
#
# The programs are taken from PATH, or from TARNWICK_BIN when it names their directory.
set -uo pipefail

if (($# < 2)); then
    echo "usage: workflow-example.sh COURSE GAME-COMMAND [GAME-ARGUMENTS...]" >&2
    exit 2
fi
course=$1
shift

bin=${TARNWICK_BIN:-}
datemark=${bin:+$bin/}datemark
yesno=${bin:+$bin/}yesno
cardbook=${bin:+$bin/}CARDBOOK

time_sync_paused=no
resume_time_sync() {
    if [[ $time_sync_paused == yes ]]; then
        timedatectl set-ntp true || echo "workflow: switch the time sync on again with: timedatectl set-ntp true" >&2
    fi
}
trap resume_time_sync EXIT

if command -v timedatectl >/dev/null 2>&1 &&
    [[ $(timedatectl show --property=NTP --value 2>/dev/null) == yes ]]; then
    if timedatectl set-ntp false; then
        time_sync_paused=yes
    else
        echo "workflow: could not pause the time sync; it may undo the marker date" >&2
    fi
fi

"$datemark"
status=$?
if ((status != 0)); then
    # The date was not changed, so the saved date is of no use; a DATE.TMP left behind
    # would set the clock back on some later run of CARDBOOK.
    rm -f DATE.TMP
    echo "workflow: datemark could not set the marker date (exit code $status); stopping" >&2
    exit 1
fi

"$@" || echo "workflow: the game ended with exit code $?"

if "$yesno" Update statistics now; then
    "$cardbook" "$course"
    exit $?
fi

cat >&2 <<EOF
workflow: statistics not updated. DATE.TMP keeps the real date: run "$cardbook $course"
here today to set the date back and repair the high-score dates; it offers this session's
rounds as long as $course.RES is there. Until then the system date is the marker date,
unless a time-sync service corrects it.
EOF
exit 0

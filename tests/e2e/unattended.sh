#!/usr/bin/env bash
# End-to-end test of the unattended command line under Wine, on one prefix:
#   - /save=FILE /quiet writes a snapshot and exits 0, and no window appears;
#   - the tweaked values are changed with reg.exe; /load=FILE /quiet brings back
#     exactly what "reg query" showed before (exit 0);
#   - /export-reg=FILE /load=FILE /quiet writes a .reg file and changes nothing;
#     "reg import" of that file gives the values a real load gives;
#   - /export-gpp=FILE /load=FILE writes FILE.Machine.xml and FILE.User.xml (UTF-8
#     Registry.xml) naming the changed values, and changes nothing; /export-intune
#     without /load writes the four remediation scripts of this machine's state
#     (UTF-8 with its mark); both at once are refused (4);
#   - exit codes and /log= lines: an unreadable snapshot (2, one "failed:" line
#     naming it and a "result 2" line), /export-reg without /load (4), a misspelt
#     switch (4), a one-line text file given to /load (2, nothing changed);
#   - every change made with reg.exe is checked: its exit code, and the value
#     queried back before the program runs.
#
#   tests/e2e/unattended.sh path/to/Ostrelle.exe
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=common.bash
source "$here/common.bash" "$@" || exit $?
cd "$work"

POL='Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'
# Each change of the registry is checked: reg.exe's exit code, then the value
# queried back, so a "reg add" that failed under load is reported as what it is
# rather than as a wrong result of the program.
reg_set() {  # reg_set KEY NAME DWORD
    local out
    if ! out="$(wine reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f </dev/null 2>&1)"; then
        echo "e2e: reg add $1 /v $2 failed: $out" >&2
        return 1
    fi
    [ "$(regvalue "$1" "$2")" = "$(printf '0x%x' "$3")" ] && return 0
    echo "e2e: $1 $2 does not read back as $3 after reg add" >&2
    return 1
}
reg_unset() {  # reg_unset KEY NAME: the value is absent afterwards
    local out
    if [ -n "$(regvalue "$1" "$2")" ] && ! out="$(wine reg delete "$1" /v "$2" /f </dev/null 2>&1)"; then
        echo "e2e: reg delete $1 /v $2 failed: $out" >&2
        return 1
    fi
    [ -z "$(regvalue "$1" "$2")" ] && return 0
    echo "e2e: $1 $2 is still there after reg delete" >&2
    return 1
}
# The touched values: (key, value, the state saved) for both modes.
# NoRun/NoClose all users and NoRecentDocsMenu current user on; NoSMHelp off everywhere.
# Each step returns non-zero when any of its changes did not take.
setup() {
    local ok=0
    reg_set 'HKCU\Software\Quorvane' ICU 0 || ok=1
    reg_set "HKLM\\$POL" NoRun 1 || ok=1
    reg_set "HKLM\\$POL" NoClose 1 || ok=1
    reg_unset "HKLM\\$POL" NoSMHelp || ok=1
    reg_set "HKCU\\$POL" NoRecentDocsMenu 1 || ok=1
    reg_unset "HKCU\\$POL" NoSMHelp || ok=1
    return $ok
}
change() {
    local ok=0
    reg_unset "HKLM\\$POL" NoRun || ok=1
    reg_set "HKLM\\$POL" NoClose 0 || ok=1
    reg_set "HKLM\\$POL" NoSMHelp 1 || ok=1
    reg_unset "HKCU\\$POL" NoRecentDocsMenu || ok=1
    reg_set "HKCU\\$POL" NoSMHelp 1 || ok=1
    return $ok
}
reg_import() { wine reg import "$1" </dev/null >/dev/null 2>&1; }
put_back() {
    for v in NoRun NoClose NoSMHelp; do reg_unset "HKLM\\$POL" $v; done
    for v in NoRecentDocsMenu NoSMHelp; do reg_unset "HKCU\\$POL" $v; done
}
state() {
    for v in NoRun NoClose NoSMHelp; do echo "HKLM $v=$(regvalue "HKLM\\$POL" $v)"; done
    for v in NoRecentDocsMenu NoSMHelp; do echo "HKCU $v=$(regvalue "HKCU\\$POL" $v)"; done
}
_ost_add_exit_trap put_back

win() { echo "Z:${1//\//\\}"; }  # the Windows name of a file in the work folder
snap="$(win "$work/machine.qvtweaks")"
reg_file="$(win "$work/plan.reg")"
log_file="$(win "$work/run.log")"
run() {  # run ARGS... : the program without a window; sets rc
    wine "$app/Ostrelle.exe" "$@" </dev/null >>"$work/wine.out" 2>&1
    rc=$?
}

setup || { echo "e2e: FAIL - the registry could not be prepared" >&2; exit 1; }
before="$(state)"
echo "$before" | sed 's/^/e2e: saved state  /'

# ---- /save: no window while it runs ----
wine "$app/Ostrelle.exe" "/save=$snap" /quiet "/log=$log_file" </dev/null >>"$work/wine.out" 2>&1 &
saver=$!
seen=0
while kill -0 $saver 2>/dev/null; do
    if [ -n "$(xdotool search --onlyvisible --name 'Quorvane|Ostrelle' 2>/dev/null)" ]; then seen=1; fi
    sleep 0.2
done
wait $saver
rc=$?
check "/save exits 0" test "$rc" = 0
check "no window appeared" test "$seen" = 0
check "the snapshot holds both modes" grep -q '^\[CurrentUser\]' "$work/machine.qvtweaks"
check "the log holds only the result line" test "$(tr -d '\r' <"$work/run.log" | head -c 9)" = "result 0:"

# ---- export: a .reg file, nothing changed ----
check "the values are changed with reg.exe" change
changed="$(state)"
check "the values differ now" test "$changed" != "$before"
run "/export-reg=$reg_file" "/load=$snap" /quiet
check "/export-reg exits 0" test "$rc" = 0
check "the export changed nothing" test "$(state)" = "$changed"
check "the .reg file is UTF-16 with its mark" test "$(head -c 2 "$work/plan.reg" | od -An -tx1 | tr -d ' ')" = fffe

# ---- Group Policy and Intune exports: files written, nothing changed ----
run "/export-gpp=$(win "$work/policy.xml")" "/load=$snap" /quiet
check "/export-gpp exits 0" test "$rc" = 0
check "the export changed nothing" test "$(state)" = "$changed"
check "the computer file is a Registry.xml" grep -q '<RegistrySettings clsid="{A3CCFC41-DFDB-43a5-8D26-0FE8B954DA51}">' "$work/policy.Machine.xml"
check "it sets NoRun back for all users" grep -qF "hive=\"HKEY_LOCAL_MACHINE\" key=\"$POL\" name=\"NoRun\" type=\"REG_DWORD\" value=\"00000001\"" "$work/policy.Machine.xml"
check "it deletes NoSMHelp for the current user" grep -q 'action="D" .*hive="HKEY_CURRENT_USER" .*name="NoSMHelp"' "$work/policy.User.xml"
run "/export-intune=$(win "$work/state")" /quiet
check "/export-intune of this machine's state exits 0" test "$rc" = 0
for f in Machine.Detect Machine.Remediate User.Detect User.Remediate; do
    check "state.$f.ps1 is UTF-8 with its mark" test "$(head -c 3 "$work/state.$f.ps1" 2>/dev/null | od -An -tx1 | tr -d ' ')" = efbbbf
done
check "the user scripts delete NoRecentDocsMenu, absent now" grep -qF "Key = '$POL'; Name = 'NoRecentDocsMenu'; Kind = 'Delete' }" "$work/state.User.Remediate.ps1"
check "the state export changed nothing" test "$(state)" = "$changed"
if [ -n "${OST_GPP_SAMPLE:-}" ]; then  # keep the files (docs/gpp-sample is made so)
    mkdir -p "$OST_GPP_SAMPLE" && cp "$work"/policy.*.xml "$work"/state.*.ps1 "$OST_GPP_SAMPLE"/
fi
run "/export-gpp=$(win "$work/x")" "/export-intune=$(win "$work/y")" /quiet
check "two exports at once exit 4" test "$rc" = 4

# ---- /load brings the saved values back ----
run "/load=$snap" /quiet
check "/load exits 0" test "$rc" = 0
after_load="$(state)"
check "reg query after /load equals the saved state" test "$after_load" = "$before"
[ "$after_load" = "$before" ] || diff <(echo "$before") <(echo "$after_load") >&2

# ---- reg import of the export gives what the load gave ----
check "the values are changed again with reg.exe" change
check "reg import of the export succeeds" reg_import "$reg_file"
after_import="$(state)"
check "reg import of the export equals the real load" test "$after_import" = "$after_load"
[ "$after_import" = "$after_load" ] || diff <(echo "$after_load") <(echo "$after_import") >&2

# ---- exit codes and log lines ----
run "/load=$(win "$work/missing.qvtweaks")" /quiet "/log=$log_file"
check "an unreadable snapshot exits 2" test "$rc" = 2
check "its log line names the file" grep -q "^failed: .*missing.qvtweaks: " "$work/run.log"
check "the log ends with the result line" grep -q "^result 2: " "$work/run.log"
run "/export-reg=$reg_file" /quiet "/log=$log_file"
check "/export-reg without /load exits 4" test "$rc" = 4
run "/laod=$snap" /quiet
check "a misspelt switch exits 4" test "$rc" = 4
printf 'just one line\r\n' >"$work/junk.qvtweaks"
was="$(state)"
run "/load=$(win "$work/junk.qvtweaks")" /quiet "/log=$log_file"
check "a file that is no snapshot exits 2" test "$rc" = 2
check "its log line names the file" grep -q "^failed: .*junk.qvtweaks: " "$work/run.log"
check "it changed nothing" test "$(state)" = "$was"

if [ $fail -ne 0 ]; then
    echo "e2e: wine output:" >&2
    tail -n 30 "$work/wine.out" >&2
    exit 1
fi
echo "e2e: passed"

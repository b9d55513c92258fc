# Sourced by the scripts that run the real window: a settings folder of their own for the run.
# The user's settings stay untouched and cannot change what the script sees, and the start-up
# dialogs are off, so nothing stands in front of the window. The folder goes when the script ends.
fresh_settings=$(mktemp -d)
trap 'rm -rf "$fresh_settings"' EXIT
mkdir -p "$fresh_settings/MORVANE"
printf '%s\n' '[SOFTWARE]' 'MORVANE\T4200SIM\SETUP\PRG\L30=0' 'MORVANE\T4200SIM\SETUP\PRG\L31=0' \
    >"$fresh_settings/MORVANE/T4200SIM.conf"
export XDG_CONFIG_HOME=$fresh_settings

# A PulseAudio server of our own, for tests and benchmarks: a null sink "zvtest" as the
# default output, on a socket in FOLDER, PULSE_SERVER pointing at it.
#   source scripts/lib/sound-server.sh; start_sound_server FOLDER
# sets $sound_server to the server's process id.
start_sound_server() {
    local folder=$1
    mkdir -p "$folder"
    cat >"$folder/default.pa" <<PA
load-module module-null-sink sink_name=zvtest sink_properties=device.description=zymvis-test
load-module module-native-protocol-unix auth-anonymous=1 socket=$folder/native
set-default-sink zvtest
PA
    export PULSE_SERVER=unix:$folder/native
    HOME=$folder XDG_RUNTIME_DIR=$folder pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        -F "$folder/default.pa" >>"$folder/log" 2>&1 &
    sound_server=$!
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the sound server does not start:" >&2
    cat "$folder/log" >&2
    return 1
}

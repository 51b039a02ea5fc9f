# The command line every service script takes, read the same way: sourced
# by <service>.sh with $service set, it checks "start|stop <dir>" and sets
# action, dir (made absolute), state and envfile (the settings that
# ServiceEnv reads).
usage() {
  echo "usage: $0 start|stop <dir>" >&2
  exit 2
}

[ $# -eq 2 ] || usage
action=$1
dir=$2
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
state="$dir/$service.state"
envfile="$dir/$service.env"

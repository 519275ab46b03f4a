#!/usr/bin/env bash
# must_fail.sh TEXT COMMAND...: passes if the command fails, and says TEXT as it does.
wanted=$1
shift
output=$("$@" 2>&1) && echo "It did not fail." && exit 1
echo "$output"
[[ $output == *"$wanted"* ]]

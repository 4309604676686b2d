# Sourced by the end-to-end scripts that move the program's wall clock: sets faketime_lib to the
# libfaketime that LD_PRELOAD takes, or ends the test when it is not installed.
faketime_lib=$(find /usr/lib -name libfaketime.so.1 -path '*faketime*' | head -1)
if [ -z "$faketime_lib" ]; then
    echo "libfaketime is not installed"
    exit 1
fi

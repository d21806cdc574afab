# Sourced by the set-up and test scripts: what kind of machine this is.

# Whether this machine executes 32-bit x86 programs. Some kernels are built without the 32-bit
# compatibility layer, and then every i386 program, the 32-bit Wine loader among them, fails
# with "Exec format error"; nothing in the package list or the kernel's name tells reliably,
# so run one: a 96-byte static i386 program that only exits with status 42.
runs_32bit_programs() {
  local probe status
  probe=$(mktemp "${TMPDIR:-/tmp}/skarnfeld-i386-probe.XXXXXX")
  printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'\
'\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'\
'\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00'\
'\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08'\
'\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00'\
'\x00\x10\x00\x00\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80' >"$probe"
  chmod +x "$probe"
  status=0
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  [ "$status" -eq 42 ]
}

# Sourced: debian_archive SUITE prints the apt source lines of SUITE from the archive this
# machine's apt uses (its Debian and security URIs, from apt's own configuration), one a line;
# nothing where the machine has none. The same hosts serve every release.
debian_archive()
{
    local suite=$1 host_codename targets main_uri security_uri
    host_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$host_codename" ] || return 0
    # The main archive carries the host's codename, the security archive <codename>-security.
    targets=$(apt-get indextargets --format '$(TARGET_OF) $(RELEASE) $(REPO_URI)' 2>/dev/null \
        | sort -u || true)
    main_uri=$(awk -v r="$host_codename" '$1 == "deb" && $2 == r { print $3; exit }' <<<"$targets")
    security_uri=$(awk -v r="$host_codename-security" '$1 == "deb" && $2 == r { print $3; exit }' \
        <<<"$targets")
    [ -n "$main_uri" ] || return 0
    echo "deb $main_uri $suite main"
    echo "deb $main_uri $suite-updates main"
    [ -z "$security_uri" ] || echo "deb $security_uri $suite-security main"
}

# fish completion for mervaro-cli

set -l commands split join check repair

# What a set is named by, for --parts, check and repair: its folder, or one of its parts.
function __mervaro_cli_sets
    set -l token (commandline -ct)
    __fish_complete_directories $token
    for part in $token*Section*.mvr
        echo $part
    end
end

complete -c mervaro-cli -f
complete -c mervaro-cli -n "not __fish_seen_subcommand_from $commands" -a split -d 'Cut a file into parts'
complete -c mervaro-cli -n "not __fish_seen_subcommand_from $commands" -a join -d 'Write files one after another into a new one'
complete -c mervaro-cli -n "not __fish_seen_subcommand_from $commands" -a check -d 'Check the parts of a set against its checksum file'
complete -c mervaro-cli -n "not __fish_seen_subcommand_from $commands" -a repair -d 'Rebuild the lost parts of a set from its recovery data'

complete -c mervaro-cli -s h -l help -d 'Print the help and exit'
complete -c mervaro-cli -l version -d 'Print the version and exit'
complete -c mervaro-cli -s q -l quiet -d 'No notice and no progress'
complete -c mervaro-cli -l progress -d 'Progress even off a terminal, and with -q'
complete -c mervaro-cli -l sync -d 'Flush what was written to the device before ending'

complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -l checksums -d 'Write the checksum file after the last part'
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -s n -l number -x -d 'As many parts of one size'
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -l recovery -x -d 'PAR2 recovery data for K parts, or N% of them'
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -F
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -a fat32 -d '4294967295 bytes, the largest file FAT32 holds'
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -a cd -d '734003200 bytes (700 MiB), a CD-R'
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -a dvd -d '4697620480 bytes (4480 MiB), a single-layer DVD±R'
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -a bd -d '24159191040 bytes (23040 MiB), a single-layer BD-R'
complete -c mervaro-cli -n '__fish_seen_subcommand_from split' -a email -d '18000000 bytes, under 25 MB in base64'

complete -c mervaro-cli -n '__fish_seen_subcommand_from join' -l parts -x -a '(__mervaro_cli_sets)' -d 'The parts of a set, in number order'
complete -c mervaro-cli -n '__fish_seen_subcommand_from join' -l files0-from -r -F -d 'The names a file lists'
complete -c mervaro-cli -n '__fish_seen_subcommand_from join' -l as-listed -d 'Join parts of a split in the order given'
complete -c mervaro-cli -n '__fish_seen_subcommand_from join' -F

complete -c mervaro-cli -n '__fish_seen_subcommand_from check repair' -a '(__mervaro_cli_sets)'

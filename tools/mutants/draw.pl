#!/usr/bin/env perl
# Draws single-token faults at random from the sources of the tree: every place where a
# comparison, a logical or arithmetic operator, a boolean or an integer can be changed is
# a candidate, and COUNT of them are picked with a seeded generator, so a run can be
# repeated. Writes a list for mutants.sh (tab-separated: FILE, LINE TEXT, FAULTY LINE,
# N-th occurrence of that text, line number).
#
#   tools/mutants/draw.pl SEED COUNT [FOLDER...]
use strict;
use warnings;

my ($seed, $count, @roots) = @ARGV;
die "usage: draw.pl SEED COUNT [FOLDER...]\n" unless defined $count && $seed =~ /^\d+$/ && $count =~ /^\d+$/;
@roots = qw(sim render shell dialogs resources platform tools/serve_web) unless @roots;

# Generated tables and the declarations every file includes are left out: a changed glyph
# bit or a changed message number says little about the tests, and the latter rebuilds all.
# Of the page's server only the server itself: not its tests, nor the README's camera.
my @skip = (qr{system_font_table\.cpp$}, qr{^platform/win16\.h$}, qr{/resources/desktop/},
            qr{\.test\.mjs$}, qr{^tools/serve_web/screenshot\.mjs$});

# Operator faults: the text found, its replacement. Operators must stand between spaces
# as the code is written, which keeps templates, includes and arrows out.
my @operators = (
    [' == ', ' != '], [' != ', ' == '], [' === ', ' !== '], [' !== ', ' === '],
    [' < ', ' <= '], [' <= ', ' < '], [' > ', ' >= '], [' >= ', ' > '],
    [' && ', ' || '], [' || ', ' && '], [' + ', ' - '], [' - ', ' + '],
    [' * ', ' / '], ['++', '--'], ['--', '++'], [' += ', ' -= '], [' -= ', ' += '],
    ['true', 'false'], ['false', 'true'], ['(!', '('], [' !', ' '],
);

sub files {
    my @found;
    for my $root (@roots) {
        open(my $git, '-|', 'git', 'ls-files', '--', $root) or die "git ls-files: $!";
        while (my $f = <$git>) {
            chomp $f;
            next unless $f =~ /\.(cpp|h|js|mjs|js\.in)$/;
            next if grep { $f =~ $_ } @skip;
            push @found, $f;
        }
        close $git;
    }
    return sort @found;
}

# The code of a line with comments and string literals blanked, so that faults fall in code.
sub code_of {
    my ($line, $in_block) = @_;
    my $code = $line;
    if ($$in_block) {
        if ($code =~ s{^.*?\*/}{' ' x length($&)}e) { $$in_block = 0; } else { return ' ' x length($code); }
    }
    $code =~ s{"(?:[^"\\]|\\.)*"}{' ' x length($&)}ge;
    $code =~ s{'(?:[^'\\]|\\.)*'}{' ' x length($&)}ge;
    $code =~ s{`[^`]*`}{' ' x length($&)}ge;
    $code =~ s{/\*.*?\*/}{' ' x length($&)}ge;
    if ($code =~ m{/\*}) { $code =~ s{/\*.*$}{' ' x length($&)}e; $$in_block = 1; }
    $code =~ s{//.*$}{' ' x length($&)}e;
    $code = ' ' x length($code) if $code =~ /^\s*#/;   # preprocessor lines
    return $code;
}

my @sites;
for my $file (files()) {
    open(my $in, '<', $file) or die "$file: $!";
    my @lines = <$in>;
    close $in;
    my $in_block = 0;
    for my $n (0 .. $#lines) {
        (my $line = $lines[$n]) =~ s/\r?\n$//;
        my $code = code_of($line, \$in_block);
        next if $code =~ /^\s*$/;
        for my $op (@operators) {
            my ($from, $to) = @$op;
            my $at = -1;
            while (($at = index($code, $from, $at + 1)) >= 0) {
                next if $from eq '++' && substr($code, $at, 3) eq '+++';
                next if $from =~ /^(true|false)$/ && (substr($code, $at - 1, 1) =~ /\w/ || substr($code, $at + length $from, 1) =~ /\w/);
                next if $from eq ' !' && substr($code, $at + 2, 1) eq '=';
                next if $from eq ' - ' && substr($code, $at - 1, 1) =~ /[=(,]/;
                push @sites, [$file, $n + 1, $line, substr($line, 0, $at) . $to . substr($line, $at + length $from)];
            }
        }
        while ($code =~ /(?<![\w.])(\d+)(?![\w.])/g) {
            my ($value, $at) = ($1, $-[1]);
            my $new = $value == 1 ? 0 : $value + 1;
            push @sites, [$file, $n + 1, $line, substr($line, 0, $at) . $new . substr($line, $at + length $value)];
        }
    }
}
die "no candidate faults\n" unless @sites;

# A small generator of our own, so a seed gives the same draw on every perl.
my $state = $seed % 2147483647 || 1;
sub next_random { $state = ($state * 48271) % 2147483647; return $state; }

my %chosen;
my @picked;
$count = @sites if $count > @sites;
while (@picked < $count) {
    my $i = next_random() % @sites;
    next if $chosen{$i}++;
    push @picked, $sites[$i];
}

my %contents;
print "# drawn by tools/mutants/draw.pl $seed $count @roots: ", scalar(@sites), " candidates\n";
for my $site (@picked) {
    my ($file, $number, $line, $faulty) = @$site;
    $contents{$file} //= do { local $/; open(my $in, '<', $file) or die; <$in> };
    # Which occurrence of the line's text is this line (the text may occur on other lines too).
    my $offset = 0;
    my $text = $contents{$file};
    my $pos = 0;
    $pos = index($text, "\n", $pos) + 1 for 1 .. $number - 1;
    my ($k, $nth) = (0, 0);
    while ($text =~ /\Q$line\E/g) {
        $k++;
        if ($-[0] == $pos) { $nth = $k; last; }
    }
    next unless $nth;
    print join("\t", $file, $line, $faulty, $nth, $number), "\n";
}

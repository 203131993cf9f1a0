
# One bell code rung to or from a neighbouring box
proc ring {code {mode ""}} {
}
